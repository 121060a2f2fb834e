// The four free upgrade buttons on a real map, driven through the hit test: what each ad
// outcome grants and reports, how the offer goes and comes back, and the rule checked again
// at the tap.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <functional>

#include "engine/platform/PreferenceForms.h"
#include "engine/time/Time.h"
#include "game/fleet/LevelManager.h"
#include "game/publisher/RewardedAdClient.h"
#include "game/ui/HudFixture.h"

namespace test {
namespace {

// The free offer from the first second, with nothing affordable.
const char* const kEarlyOffer = R"({"Incremental_Offer_Start_Time":"1"})";

class FreeUpgradesTest : public HudFixture {
 protected:
  void LaunchWithOffer(const std::string& ads, const std::string& levelRecord = "") {
    // Each launch a fresh install: the last one's records and preferences go with its app.
    Quit();
    std::filesystem::remove_all(folder.Path());
    std::filesystem::create_directories(folder.Path());
    LaunchMap({.levelRecord = levelRecord, .remoteConfig = kEarlyOffer, .ads = ads});
    Advance(1.1);
    Remote().LaserUpgradeCost = Remote().RouteUpgradeCost = Remote().IncomeUpgradeCost = Remote().MergeUpgradeCost = 1e9f;
    Redraw();
  }
  // The rewarded events so far, as "name:id:type".
  std::vector<std::string> RewardedEvents() const {
    std::vector<std::string> found;
    for (const char* name : {"rw_tapped", "rw_successful", "rw_failed"})
      for (const auto& e : Events(name))
        found.push_back(std::string(name) + ":" + e["params"]["eventName"].get<std::string>() + ":" +
                        e["params"]["type"].get<std::string>());
    return found;
  }
  static constexpr const char* kFree[] = {"free_add_turret", "free_add_route", "free_income", "free_merge"};
};

TEST_F(FreeUpgradesTest, EachAdOutcomeGrantsOnlyAFinishedVideo) {
  struct Case {
    const char* ads;
    bool videoShows;  // the overlay comes up
    bool granted;
    std::vector<std::string> events;
  };
  const std::string id = "rw_freeIncrementalAddRoute";
  const Case cases[] = {
      {"available", true, true, {"rw_tapped:" + id + ":Upgrade", "rw_successful:" + id + ":Upgrade"}},
      {"skip", true, false, {"rw_tapped:" + id + ":Upgrade", "rw_failed:" + id + ":Upgrade"}},
      {"fail", false, false, {"rw_tapped:" + id + ":Upgrade", "rw_failed:" + id + ":Upgrade"}},
      {"unavailable", false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ads);
    LaunchWithOffer(c.ads);
    int notReady = 0;
    struct Counter {
      int* n;
      void Count() { ++*n; }
    } counter{&notReady};
    game::EventManager::OnAdIsNotReady.Subscribe(&counter, &Counter::Count);
    ASSERT_TRUE(Shown("free_add_route"));

    Press("free_add_route");
    EXPECT_EQ(IsOpen("ad_video"), c.videoShows);
    if (c.videoShows) {
      Advance(game::RewardedAdClient::kDefaultVideoLength + 0.5);
      Press("ad_close");
      EXPECT_FALSE(IsOpen("ad_video"));
    }
    game::EventManager::OnAdIsNotReady.Unsubscribe(&counter, &Counter::Count);

    EXPECT_EQ(Level().RouteLevel, c.granted ? 2 : 1);
    EXPECT_EQ(RewardedEvents(), c.events);
    EXPECT_EQ(notReady, c.ads == std::string("unavailable") ? 1 : 0);
    EXPECT_EQ(Global().TotalRewardedCount, c.granted ? 1 : 0);
    EXPECT_EQ(Events("Watched 1 Rewarded Video").size(), c.granted ? 1u : 0u);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    // A finished video withdraws the free offer for 15 s of game time; anything else leaves it.
    EXPECT_EQ(Shown("free_add_route"), !c.granted);
    if (c.granted) {
      Advance(14.5);
      Redraw();
      EXPECT_FALSE(Shown("free_add_turret"));
      Advance(1.0);
      Redraw();
      EXPECT_TRUE(Shown("free_add_turret"));
      EXPECT_TRUE(Shown("free_add_route"));
    }
  }
}

TEST_F(FreeUpgradesTest, EachFreeButtonGrantsItsUpgradeWithoutCharging) {
  struct Case {
    const char* button;
    std::function<bool()> granted;
  };
  LaunchWithOffer("available");
  const int routesBefore = Level().RouteLevel;
  const float incomeBefore = Level().Income;
  const int incomeLevelBefore = Level().IncomeLevel;
  const size_t turretsBefore = game::LevelManager::Instance()->AllLasersInGame.size();
  const Case cases[] = {
      {"free_add_turret", [&] { return game::LevelManager::Instance()->AllLasersInGame.size() == turretsBefore + 2; }},
      {"free_add_route", [&] { return Level().RouteLevel == routesBefore + 1; }},
      {"free_income",
       [&] { return Level().Income > incomeBefore + 0.0099f && Level().IncomeLevel == incomeLevelBefore; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Advance(16);  // the offer is back after the last video
    Remote().LaserUpgradeCost = Remote().RouteUpgradeCost = Remote().IncomeUpgradeCost = 1e9f;
    Redraw();
    const float money = Global().CurrentMoney, spent = Global().TotalSpendMoney;
    const float price = Remote().RouteUpgradeCost;
    ASSERT_TRUE(Shown(c.button));
    Press(c.button);
    Advance(game::RewardedAdClient::kDefaultVideoLength + 0.1);
    Press("ad_close");
    EXPECT_TRUE(c.granted());
    EXPECT_EQ(Global().CurrentMoney, money) << "nothing was charged (the game stood still)";
    EXPECT_EQ(Global().TotalSpendMoney, spent);
    EXPECT_EQ(Remote().RouteUpgradeCost, price);
    // On disk at once and in agreement: a crash right after the reward keeps it whole.
    std::ifstream record(folder.Path() / "1");
    const auto saved = nlohmann::json::parse(record, nullptr, false);
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved.value("LaserCount", 0),
              static_cast<int>(engine::PreferenceForms::GetIntArray("LevelList1").size()));
    EXPECT_EQ(saved.value("RouteLevel", 0), Level().RouteLevel);
  }
  for (auto& e : game::EventLog::Last(static_cast<int>(game::EventLog::kMemoryCapacity)))
    EXPECT_NE(e.value("kind", ""), "transaction") << "a free upgrade records no transaction: " << e.dump();
}

// A button still on screen when its rule no longer holds (the turrets merged by a skill, the
// slots filled) asks for no video at the tap, and the next redraw withdraws it.
TEST_F(FreeUpgradesTest, ATapOnAFreeButtonThatOutlivedItsChanceShowsNoVideo) {
  struct Case {
    const char* button;
    std::function<void()> outlive;
  };
  const Case cases[] = {
      {"free_add_turret", [] { Level().LaserCount = static_cast<float>(Level().MaxLaserCountLevel - 1); }},
      {"free_add_route", [] { Level().RouteCount = static_cast<float>(Level().MaxRouteLevel); }},
      {"free_income", [] { Level().IncomeLevel = Level().MaxIncomeLevel; }},
      {"free_merge", [] { game::LevelManager::Instance()->ShouldMergeButtonActive = false; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    LaunchWithOffer("available");
    game::LevelManager::Instance()->ShouldMergeButtonActive = true;
    game::EventManager::OnMergeButtonActive.Raise(true, false);
    ASSERT_TRUE(Shown(c.button));
    c.outlive();
    ButtonNamed(c.button).Click();
    EXPECT_FALSE(IsOpen("ad_video"));
    EXPECT_TRUE(Events("rw_tapped").empty());
    Redraw();
    EXPECT_FALSE(Shown(c.button));
  }
}

// A merge that waits only for routes cannot be granted: no free twin, and no video at a tap.
TEST_F(FreeUpgradesTest, AMergeBlockedByMissingRoutesHasNoFreeTwin) {
  LaunchWithOffer("available");
  game::LevelManager& roster = *game::LevelManager::Instance();
  roster.ShouldMergeButtonActive = false;
  roster.IsRouteLock = true;
  game::EventManager::OnMergeButtonActive.Raise(false, true);
  Redraw();
  EXPECT_FALSE(Shown("free_merge"));
  ButtonNamed("free_merge").Click();
  EXPECT_TRUE(Events("rw_tapped").empty());
}

TEST_F(FreeUpgradesTest, WhileAVideoShowsTheGameStandsStillAndTheHudIsCovered) {
  LaunchWithOffer("available");
  Press("free_income");
  ASSERT_TRUE(IsOpen("ad_video"));
  const float money = Global().CurrentMoney;
  const double time = engine::Time::timeAsDouble();
  Advance(3);
  EXPECT_EQ(Global().CurrentMoney, money);
  EXPECT_EQ(engine::Time::timeAsDouble(), time);
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
  EXPECT_EQ(TextOf("ad_countdown"), "00:02");
  std::string why;
  EXPECT_EQ(engine::UiRegistry::FindButton("privacy", &why), nullptr);
  EXPECT_NE(why.find("covered"), std::string::npos) << why;

  Advance(2.5);
  Press("ad_close");
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  Advance(1.1);
  EXPECT_GT(Global().CurrentMoney, money) << "income runs again";
}

}  // namespace
}  // namespace test
