// The two offer pop-ups and the boost panel buttons they make available: the auto-click
// pop-up once per install, the bonus-turret pop-up after a merge first reaches a level, both
// holding the game still until claimed or declined, and an auto-click pop-up that waits for
// the bonus one.
#include <algorithm>

#include "BoostFixture.h"
#include "engine/platform/Haptics.h"
#include "game/boosts/GodController.h"
#include "game/fleet/LevelManager.h"
#include "game/fleet/UpgradeRules.h"
#include "game/turrets/LaserController.h"

namespace {

using game::EventManager;
using game::PopUpController;

// Plays the auto-click and bonus-turret pop-ups from their trigger to a claim or a decline, and
// checks the panel buttons they leave behind. An event or a merge opens a pop-up, which sets the
// time scale to 0; the answer sets it back to 1. Results are read from the JSON state, the UI
// registry and the turrets on the map. The last tests cover the level a bonus turret gets, its cap
// and the income text.
class OfferPopUpTest : public test::BoostFixture {
 protected:
  bool IsOpen(const std::string& panel) const {
    // Kept in a local because the loop below refers into it; looping over a member of the
    // temporary itself could leave the reference dangling.
    const nlohmann::ordered_json state = State();
    for (const auto& name : state["open"])
      if (name == panel) return true;
    return false;
  }
  // Empty references are skipped and the levels sorted, so comparisons do not depend on placement
  // order and back() is the highest turret.
  static std::vector<int> TurretLevels() {
    std::vector<int> levels;
    for (const auto& ref : game::LevelManager::Instance()->AllLasersInGame)
      if (ref) levels.push_back(ref->LaserLevel);
    std::sort(levels.begin(), levels.end());
    return levels;
  }
  // Three level-1 turrets merged into the map's first level 2: the bonus pop-up follows.
  void MergeIntoLevelTwo() {
    // False means the merge was accepted. The pop-up follows once the merge has played out, hence
    // the wait of up to 6 s.
    ASSERT_FALSE(game::UpgradeRules::Perform(game::HudAction::Merge));
    ASSERT_TRUE(RunUntil([] { return PopUps().bonusTurretOpen(); }, 6.0));
  }
  // LaserCount agrees with the three turrets the tests pass beside this record.
  static constexpr const char* kThreeForAMerge = R"({"LaserCount":3,"RouteCount":1,"RouteLevel":2})";
};

TEST_F(OfferPopUpTest, TheAutoClickPopUpShowsOnceAndADeclineLeavesItsButton) {
  LaunchBoosts();
  EXPECT_EQ(engine::UiRegistry::FindButton("boost_autoclick"), nullptr) << "a fresh install shows no offer";
  EventManager::OnAutoClickOfferShow.Raise();
  session->Frames(1);
  EXPECT_TRUE(IsOpen("autoclick_popup"));
  EXPECT_FLOAT_EQ(TimeScale(), 0.f);
  EXPECT_FALSE(IsOpen("boost_panel")) << "the panels step aside";
  EXPECT_EQ(State()["popups"]["open"], "autoclick");
  EXPECT_EQ(Events("popup_shown event").size(), 1u);

  ASSERT_TRUE(TapButton("popup_autoclick_no"));
  EXPECT_FALSE(IsOpen("autoclick_popup"));
  EXPECT_FLOAT_EQ(TimeScale(), 1.f);
  EXPECT_NE(engine::UiRegistry::FindButton("boost_autoclick"), nullptr);
  EXPECT_EQ(Events("popup_no_thanks").size(), 1u);

  // The relaunch shows that both facts were saved: the button is back, and the same event no
  // longer opens the pop-up.
  RelaunchBoosts();
  EXPECT_NE(engine::UiRegistry::FindButton("boost_autoclick"), nullptr) << "kept at every later launch";
  EventManager::OnAutoClickOfferShow.Raise();
  session->Frames(1);
  EXPECT_FALSE(IsOpen("autoclick_popup")) << "once per install";
  EXPECT_FLOAT_EQ(TimeScale(), 1.f);
}

TEST_F(OfferPopUpTest, AClaimRunsAutoClickForItsDurationWithThePanelButtonAway) {
  LaunchBoosts();
  EventManager::OnAutoClickOfferShow.Raise();
  session->Frames(1);
  // Cleared just before the claim, so the count below leaves out whatever the launch and the
  // pop-up caused.
  engine::Haptics::ResetCounts();
  ASSERT_TRUE(ClaimWithVideo("popup_autoclick_claim"));
  EXPECT_FALSE(IsOpen("autoclick_popup"));
  EXPECT_FLOAT_EQ(TimeScale(), 1.f);
  EXPECT_TRUE(game::GodController::Instance()->isAutoClicking());
  EXPECT_EQ(engine::UiRegistry::FindButton("boost_autoclick"), nullptr) << "away while this auto-click runs";
  // Auto-click runs for 10 s, so it is checked at 9.5 s and again at 10.5 s.
  Advance(9.5);
  EXPECT_TRUE(game::GodController::Instance()->isAutoClicking());
  EXPECT_GE(engine::Haptics::Count(engine::HapticType::Medium), 60);
  Advance(1.0);
  EXPECT_FALSE(game::GodController::Instance()->isAutoClicking());
  EXPECT_NE(engine::UiRegistry::FindButton("boost_autoclick"), nullptr);
}

TEST_F(OfferPopUpTest, ThePanelsAutoClickRunsWithACountdownAndEnds) {
  // The saved flag stands for a pop-up already seen, which makes the panel's button available from
  // the first frame.
  LaunchBoosts({.globalRecord = R"({"IsAutoClickPopUpShown":true})"});
  ASSERT_TRUE(ClaimWithVideo("boost_autoclick"));
  EXPECT_EQ(Shown("boost_autoclick_time"), "00:10");
  // Claimed from the panel, the button stays in place with a countdown but cannot be pressed;
  // claimed from the pop-up, it is gone for the duration.
  EXPECT_FALSE(Pressable("boost_autoclick")) << "one auto-click at a time";
  EXPECT_TRUE(State()["boosts"]["autoClick"]["running"]);
  Advance(10.1);
  EXPECT_FALSE(State()["boosts"]["autoClick"]["running"]);
  EXPECT_TRUE(Pressable("boost_autoclick"));
  EXPECT_EQ(Shown("boost_autoclick_time"), "");
}

TEST_F(OfferPopUpTest, AMergeToANewLevelOpensTheBonusPopUpAndAClaimAddsTheTurret) {
  LaunchBoosts({.globalRecord = R"({"CurrentMoney":1000})", .levelRecord = kThreeForAMerge, .turrets = {1, 1, 1}});
  MergeIntoLevelTwo();
  EXPECT_FLOAT_EQ(TimeScale(), 0.f);
  EXPECT_EQ(Shown("popup_bonus_income"), "+15% INCOME");
  EXPECT_TRUE(IsOpen("bonus_turret_popup"));
  EXPECT_TRUE(State()["boosts"]["bonusTurret"]["shown"]) << "the panel's offer shows the new level";

  ASSERT_TRUE(ClaimWithVideo("popup_bonus_claim"));
  EXPECT_FALSE(IsOpen("bonus_turret_popup"));
  EXPECT_FLOAT_EQ(TimeScale(), 1.f);
  Advance(3.0);
  // The merge turned three level-1 turrets into one of level 2, and the claim adds a second of the
  // same level.
  EXPECT_EQ(TurretLevels(), (std::vector<int>{2, 2}));
  EXPECT_FLOAT_EQ(Level().LaserCount, 2.f);
  EXPECT_EQ(State()["boosts"]["bonusTurret"]["level"], 2) << "index 0 stays at level 2";
}

TEST_F(OfferPopUpTest, ADeclinedBonusPopUpStillLeavesThePanelOffer) {
  LaunchBoosts({.globalRecord = R"({"CurrentMoney":1000})", .levelRecord = kThreeForAMerge, .turrets = {1, 1, 1}});
  MergeIntoLevelTwo();
  ASSERT_TRUE(TapButton("popup_bonus_no"));
  EXPECT_FLOAT_EQ(TimeScale(), 1.f);
  EXPECT_NE(engine::UiRegistry::FindButton("boost_bonus"), nullptr);
  EXPECT_TRUE(Pressable("boost_bonus"));
  // The decline is followed by a relaunch, so the offer must come from the saved record and not
  // from this session's merge.
  RelaunchBoosts();
  EXPECT_NE(engine::UiRegistry::FindButton("boost_bonus"), nullptr) << "after any merge the offer is there at every launch";
}

TEST_F(OfferPopUpTest, AnAutoClickDueDuringABonusMergeWaitsForItsPopUp) {
  LaunchBoosts({.globalRecord = R"({"CurrentMoney":1000})", .levelRecord = kThreeForAMerge, .turrets = {1, 1, 1}});
  ASSERT_FALSE(game::UpgradeRules::Perform(game::HudAction::Merge));
  // Two frames into the merge its pop-up is not open yet, and that is the moment the auto-click
  // offer falls due.
  session->Frames(2);
  EventManager::OnAutoClickOfferShow.Raise();
  session->Frames(1);
  EXPECT_FALSE(IsOpen("autoclick_popup"));
  EXPECT_TRUE(State()["popups"]["deferred"]);
  ASSERT_TRUE(RunUntil([] { return PopUps().bonusTurretOpen(); }, 6.0));

  ASSERT_TRUE(TapButton("popup_bonus_no"));
  EXPECT_FALSE(IsOpen("autoclick_popup")) << "a second after the decline";
  // The deferred pop-up comes about a second after the bonus one is answered, so it is absent
  // right after the tap and open at 1.1 s.
  Advance(1.1);
  EXPECT_TRUE(IsOpen("autoclick_popup"));
  EXPECT_FLOAT_EQ(TimeScale(), 0.f);
}

TEST_F(OfferPopUpTest, ClaimsGiveTheNewLevelThenOneLowerAndStopAtTheCap) {
  // One turret and a cap of three leave room for exactly two claims.
  LaunchBoosts({.levelRecord = R"({"LaserCount":1,"MaxLaserCountLevel":3,"IsBonusTurretPopUpShouldShow":true})"});
  // Raised directly with level 4, so no merge has to be played to reach it.
  EventManager::OnReachedTurret.Raise(4);
  ASSERT_TRUE(RunUntil([] { return PopUps().bonusTurretOpen(); }, 2.5));
  EXPECT_EQ(Shown("popup_bonus_income"), "+30% INCOME");
  ASSERT_TRUE(TapButton("popup_bonus_no"));

  ASSERT_TRUE(ClaimWithVideo("boost_bonus"));
  ASSERT_TRUE(ClaimWithVideo("boost_bonus"));
  Advance(2.0);
  // The first claim gave level 4 and the second level 3, beside the level-1 turret from the start.
  EXPECT_EQ(TurretLevels(), (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(State()["boosts"]["bonusTurret"]["level"], 3);
  EXPECT_FALSE(Pressable("boost_bonus")) << "three turrets: the cap";
  EXPECT_FALSE(State()["boosts"]["bonusTurret"]["interactable"]);
  EXPECT_NE(engine::UiRegistry::FindText("boost_bonus_max_label"), nullptr);
}

// An index as found in the level record and the turret level it must lead to. The level is the
// index plus 2, so 3 gives 5; -3 is raised to index 0 and gives 2, and 99 is lowered to the last
// model, level 8.
struct StoredIndex {
  const char* name;
  int stored;
  int level;
};

class BonusIndexTest : public OfferPopUpTest, public ::testing::WithParamInterface<StoredIndex> {};

TEST_P(BonusIndexTest, AnEditedIndexIsClampedToTheModels) {
  LaunchBoosts({.levelRecord = R"({"IsBonusTurretPopUpShouldShow":true,"LastTurretIndexBonusTurret":)" +
                               std::to_string(GetParam().stored) + "}"});
  EXPECT_EQ(State()["boosts"]["bonusTurret"]["level"], GetParam().level);
  ASSERT_TRUE(ClaimWithVideo("boost_bonus"));
  Advance(2.0);
  // The starting turret is of a lower level, so the highest one is the turret just claimed.
  EXPECT_EQ(TurretLevels().back(), GetParam().level);
}

INSTANTIATE_TEST_SUITE_P(Stored, BonusIndexTest,
                         ::testing::Values(StoredIndex{"Negative", -3, 2}, StoredIndex{"PastTheModels", 99, 8},
                                           StoredIndex{"Level5", 3, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// IncomeText is static and needs no map, so this is a plain test without the fixture. Levels 6 and
// 8 give the same text, which shows the ceiling.
TEST(PopUpIncomeTextTest, TheGainGrowsWithTheLevelAndStopsAtSix) {
  const std::vector<std::pair<int, std::string>> cases = {
      {2, "+15% INCOME"}, {3, "+20% INCOME"}, {4, "+30% INCOME"}, {5, "+60% INCOME"}, {6, "+75% INCOME"}, {8, "+75% INCOME"}};
  for (const auto& [level, text] : cases) EXPECT_EQ(PopUpController::IncomeText(level), text) << level;
}

}  // namespace
