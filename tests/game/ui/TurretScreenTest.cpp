// The turret screen on a real map: the cards' texts from the saved state, a merge unlocking
// its card at once, a bought route taking its requirement away, and the way back to the
// upgrade panel.
#include <gtest/gtest.h>

#include "ProgressFixture.h"
#include "game/fleet/UpgradeRules.h"

namespace test {
namespace {

// The turret cards are checked both as drawn on the opened screen and as the controller holds
// them, which can be read while the screen is closed. A card has two separate conditions: its
// level must have been reached, and its merge may ask for a number of routes. Merges and bought
// routes arrive while the screen is closed, and the cards must follow at once. LaunchWithTurrets
// is used where a merge needs turrets in play.
class TurretScreenTest : public ProgressFixture {};

struct CardCase {
  const char* name;
  int map;
  std::string levelRecord;
  std::string remoteConfig;
  // For cards 1..4: income text, reached, route text ("" = none shown).
  std::vector<std::tuple<std::string, bool, std::string>> cards;
};

TEST_F(TurretScreenTest, CardsShowTheLevelItsIncomeAndWhatStillLocksIt) {
  // Each card earns five times the one before, and map 2 starts one step higher, so its card 4
  // shows 5 x 5 x 5 x 5 = 625. A card normally asks for as many routes as its level. With three
  // routes card 3 shows no route text but stays locked, because level 3 was not reached.
  const std::vector<CardCase> cases{
      {"a first map",
       1,
       "",
       "",
       {{"+$1", true, ""}, {"+$5", false, "2 route"}, {"+$25", false, "3 route"}, {"+$125", false, "4 route"}}},
      {"map 2 with level 2 reached and three routes",
       2,
       R"({"MaxReachedTurretLevel":2,"RouteLevel":3})",
       "",
       {{"+$5", true, ""}, {"+$25", true, ""}, {"+$125", false, ""}, {"+$625", false, "4 route"}}},
      {"merges that need no routes",
       1,
       "",
       R"({"Merge_Need_Route_Count":"false"})",
       {{"+$1", true, ""}, {"+$5", false, ""}, {"+$25", false, ""}, {"+$125", false, ""}}},
      {"a remote route count per level",
       1,
       "",
       R"({"Level3Turret_RouteCount":"6"})",
       {{"+$1", true, ""}, {"+$5", false, "2 route"}, {"+$25", false, "6 route"}, {"+$125", false, "4 route"}}},
  };
  for (const CardCase& c : cases) {
    SCOPED_TRACE(c.name);
    LaunchMap({.map = c.map, .levelRecord = c.levelRecord, .remoteConfig = c.remoteConfig});
    Press("turret_screen");
    ASSERT_TRUE(IsOpen("turret_canvas"));
    ASSERT_EQ(Screen().Cards().size(), 8u) << "one card per turret template of the map";
    for (int level = 1; level <= 4; ++level) {
      // Cards are numbered from 1 and the vectors from 0, hence the level - 1 here and below.
      const auto& [income, reached, route] = c.cards[static_cast<size_t>(level - 1)];
      EXPECT_EQ(Card("level", level), "LEVEL " + std::to_string(level));
      EXPECT_EQ(Card("income", level), income) << "card " << level;
      EXPECT_EQ(CardReached(level), reached) << "card " << level;
      // The model and the lock are opposites: one of the two is shown, depending on the reached
      // level alone and not on the routes.
      EXPECT_EQ(Shown("turret_card_model_" + std::to_string(level)), reached) << "card " << level;
      EXPECT_EQ(Shown("turret_card_lock_" + std::to_string(level)), !reached) << "card " << level;
      EXPECT_EQ(Shown("turret_card_route_" + std::to_string(level)), !route.empty()) << "card " << level;
      if (!route.empty()) {
        EXPECT_EQ(Card("route", level), route);
      }
      // The controller's own text is compared with the same expectation, so the drawn card and the
      // stored one agree.
      EXPECT_EQ(Screen().Cards()[static_cast<size_t>(level - 1)].routeText, route);
    }
    Quit();
  }
}

TEST_F(TurretScreenTest, AMergeIntoANewLevelUnlocksItsCardAtOnce) {
  LaunchWithTurrets({.money = 1e6f, .levelRecord = R"({"RouteLevel":2,"LaserCount":3})"}, {1, 1, 1});
  // Opening and closing the screen first means the merge has to update cards that were already
  // filled, while nobody looks at them.
  Press("turret_screen");
  Press("turret_screen_close");
  ASSERT_FALSE(CardReached(2));
  ASSERT_TRUE(RunUntil([] { return game::LevelManager::Instance()->ShouldMergeButtonActive; }, 2.0));
  Press("merge");
  ASSERT_TRUE(RunUntil([] { return CardReached(2); }, 5.0)) << "the merge's completion unlocks card 2";
  Press("turret_screen");
  EXPECT_TRUE(Shown("turret_card_model_2"));
  EXPECT_FALSE(Shown("turret_card_lock_2"));
  EXPECT_FALSE(CardReached(3)) << "the other cards stay as they were";
  EXPECT_EQ(Card("route", 3), "3 route");

  // News of levels without a card changes nothing.
  game::EventManager::OnTurretCanvasGetNewTurret.Raise(0);
  // 0 and 99 lie below and above the levels 1 to 8 that have cards.
  game::EventManager::OnTurretCanvasGetNewTurret.Raise(99);
  EXPECT_EQ(Screen().Cards().size(), 8u);
}

TEST_F(TurretScreenTest, ABoughtRouteHidesTheRouteTextsItMeetsAndLeavesTheLocks) {
  // The fresh map starts with one route, so a single purchase gives route level 2: enough for card
  // 2, one short for card 3.
  LaunchMap({.money = 1e6f});
  ASSERT_TRUE(RouteShown(2));
  Press("add_route");
  session->Frames(1);
  ASSERT_EQ(Level().RouteLevel, 2);
  Press("turret_screen");
  EXPECT_FALSE(RouteShown(2));
  EXPECT_TRUE(Shown("turret_card_lock_2")) << "a met requirement is not a reached level";
  EXPECT_TRUE(RouteShown(3));
  EXPECT_EQ(Card("route", 3), "3 route");
}

TEST_F(TurretScreenTest, OnAnEarlierMapTurretsOpensTheScreenAndCloseBringsTheUpgradesBack) {
  // Being on map 1 with map 2 reached is what makes the HUD treat this as a previous level.
  LaunchMap({.map = 1, .maxReachedLevel = 2});
  ASSERT_TRUE(Hud().isInPreviousLevel());
  ASSERT_TRUE(Shown("upgrades"));
  Press("turret_screen");
  EXPECT_TRUE(IsOpen("turret_canvas"));
  // The screen takes the place of the upgrade panel while it is open, so closing it has to bring
  // the panel back.
  EXPECT_FALSE(Shown("upgrades"));
  Press("turret_screen_close");
  EXPECT_FALSE(IsOpen("turret_canvas"));
  EXPECT_TRUE(Shown("upgrades"));
  EXPECT_TRUE(Shown("add_turret"));
}

}  // namespace
}  // namespace test
