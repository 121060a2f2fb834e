// The map's economy from built-in values, remote values and stored prices.
#include <gtest/gtest.h>

#include "engine/platform/Preferences.h"
#include "game/core/RemoteManager.h"
#include "support/GameFixture.h"

namespace {

using game::RemoteManager;

class RemoteManagerTest : public test::GameFixture {
 protected:
  void LaunchOn(const char* platform) {
    app::LaunchOptions options;
    options.platform = platform;
    Launch(options);
  }
  RemoteManager& Remote() { return *RemoteManager::Instance(); }
};

TEST_F(RemoteManagerTest, FirstDesktopLaunchUsesTheBuiltInEconomy) {
  Launch();
  EXPECT_EQ(Remote().IncomeUpgradeCost, 30);
  EXPECT_EQ(Remote().MergeUpgradeCost, 75);
  EXPECT_EQ(Remote().RouteUpgradeCost, 2500);
  EXPECT_EQ(Remote().LaserUpgradeCost, 25);
  EXPECT_EQ(Remote().NextMapCost, 8000000);
  EXPECT_EQ(Remote().NextMapMultiplier, 25);
  EXPECT_TRUE(Remote().MergeNeedRouteCount);
}

TEST_F(RemoteManagerTest, MapThreeScalesStartPricesByTheMapFactor) {
  folder.Write("Global Persist Data", R"({"CurrentLevel":3,"MaxReachedLevel":3})");
  Launch();
  EXPECT_EQ(Remote().LaserUpgradeCost, 625);
  EXPECT_EQ(Remote().RouteUpgradeCost, 62500);
}

TEST_F(RemoteManagerTest, AStoredPriceIsResumedAfterARestart) {
  folder.Write("Global Persist Data", R"({"CurrentLevel":2,"MaxReachedLevel":2})");
  Launch();
  engine::Preferences::SetFloat("Add_Turret_StartCost2", 180);
  Relaunch();
  EXPECT_EQ(Remote().LaserUpgradeCost, 180);
  EXPECT_EQ(Remote().IncomeUpgradeCost, 150);
}

TEST_F(RemoteManagerTest, PhonesReadRemoteValuesTimesTheMapFactor) {
  folder.Write("Global Persist Data", R"({"CurrentLevel":2,"MaxReachedLevel":2})");
  folder.Write("remote_config.json", R"({"Add_Income_StartCost":"40","Add_Turret_StartCost":"10",
    "Turret_StartIncrementAmount":"3","Next_MapCost":"1e6","Next_Map_Multiplier":"10",
    "NextLevel_IncrementalCost_Multiplier":"2","Merge_Need_Route_Count":"False"})");
  LaunchOn("android");
  EXPECT_EQ(Remote().IncomeUpgradeCost, 80);
  EXPECT_EQ(Remote().LaserUpgradeCost, 20);
  EXPECT_EQ(Remote().MergeUpgradeCost, 0);  // no remote price: the default 0 stands
  EXPECT_EQ(Remote().TurretStartIncrementAmount, 3);
  EXPECT_EQ(Remote().NextMapCost, 1e6f);
  EXPECT_EQ(Remote().NextMapMultiplier, 10);
  EXPECT_FALSE(Remote().MergeNeedRouteCount);
}

TEST_F(RemoteManagerTest, PhonesWithoutAnIncomePriceFallBackToTheWholeBuiltInEconomy) {
  folder.Write("remote_config.json", R"({"Add_Turret_StartCost":"10","Turret_IncrementAmount":"99"})");
  LaunchOn("ios");
  EXPECT_EQ(Remote().LaserUpgradeCost, 25);
  EXPECT_EQ(Remote().Turret_IncrementAmount, 5);
}

TEST_F(RemoteManagerTest, APhoneWithAStoredIncomePriceKeepsTheRemoteZeroIncrements) {
  Launch();
  engine::Preferences::SetFloat("Add_Income_StartCost1", 64);
  app::LaunchOptions options;
  options.platform = "android";
  Relaunch(options);
  EXPECT_EQ(Remote().IncomeUpgradeCost, 64);
  EXPECT_EQ(Remote().Income_IncrementAmount, 0);
  EXPECT_EQ(Remote().NextMapMultiplier, 0);
}

TEST_F(RemoteManagerTest, AnUnparsableRemoteValueGivesTheDefault) {
  folder.Write("remote_config.json", R"({"NextLevel_IncrementalCost_Multiplier":"five"})");
  folder.Write("Global Persist Data", R"({"CurrentLevel":2,"MaxReachedLevel":2})");
  Launch();
  EXPECT_EQ(Remote().LaserUpgradeCost, 125);
}

}  // namespace
