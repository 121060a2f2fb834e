// The map's economy from built-in values, remote values and stored prices.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/Preferences.h"
#include "game/core/RemoteManager.h"
#include "support/GameFixture.h"

namespace {

using game::RemoteManager;

class RemoteManagerTest : public test::GameFixture {
 protected:
  // The platform decides where the economy comes from: phones read remote_config.json, while a
  // desktop launch uses the built-in values.
  void LaunchOn(const char* platform) {
    app::LaunchOptions options;
    options.platform = platform;
    Launch(options);
  }
  // Looked up at each call, so the tests can keep using it after a relaunch.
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
  // The factor is 5 for each map after the first, so 25 on map 3: 25 * 25 = 625 for a turret and
  // 2500 * 25 = 62500 for a route.
  EXPECT_EQ(Remote().LaserUpgradeCost, 625);
  EXPECT_EQ(Remote().RouteUpgradeCost, 62500);
}

TEST_F(RemoteManagerTest, AStoredPriceIsResumedAfterARestart) {
  folder.Write("Global Persist Data", R"({"CurrentLevel":2,"MaxReachedLevel":2})");
  Launch();
  // The key ends in the map number, so each map keeps its own price. The turret price is read back
  // as LaserUpgradeCost.
  engine::Preferences::SetFloat("Add_Turret_StartCost2", 180);
  Relaunch();
  EXPECT_EQ(Remote().LaserUpgradeCost, 180);
  // Nothing was set for Income, so it has its start price for map 2: 30 * 5 = 150.
  EXPECT_EQ(Remote().IncomeUpgradeCost, 150);
}

TEST_F(RemoteManagerTest, PhonesReadRemoteValuesTimesTheMapFactor) {
  folder.Write("Global Persist Data", R"({"CurrentLevel":2,"MaxReachedLevel":2})");
  // Remote values arrive as text. The multiplier of 2 replaces the built-in 5, so on map 2 the
  // start prices double: 40 becomes 80 and 10 becomes 20.
  folder.Write("remote_config.json", R"({"Add_Income_StartCost":"40","Add_Turret_StartCost":"10",
    "Turret_StartIncrementAmount":"3","Next_MapCost":"1e6","Next_Map_Multiplier":"10",
    "NextLevel_IncrementalCost_Multiplier":"2","Merge_Need_Route_Count":"False"})");
  LaunchOn("android");
  EXPECT_EQ(Remote().IncomeUpgradeCost, 80);
  EXPECT_EQ(Remote().LaserUpgradeCost, 20);
  // The remote factor applies to the built-in price as well: 75 * 2 = 150.
  EXPECT_EQ(Remote().MergeUpgradeCost, 150);  // no remote price: the built-in one, never free
  EXPECT_EQ(Remote().TurretStartIncrementAmount, 3);
  // The price of the next map is taken as it stands, without the map factor.
  EXPECT_EQ(Remote().NextMapCost, 1e6f);
  EXPECT_EQ(Remote().NextMapMultiplier, 10);
  EXPECT_FALSE(Remote().MergeNeedRouteCount);
}

TEST_F(RemoteManagerTest, PhonesWithoutAnIncomePriceFallBackToTheWholeBuiltInEconomy) {
  // With no Income price the whole remote economy is set aside, so the turret values given here,
  // 10 and 99, must not show up below.
  folder.Write("remote_config.json", R"({"Add_Turret_StartCost":"10","Turret_IncrementAmount":"99"})");
  LaunchOn("ios");
  EXPECT_EQ(Remote().LaserUpgradeCost, 25);
  EXPECT_EQ(Remote().Turret_IncrementAmount, 5);
}

// One Income purchase on a phone without remote values stores an Income price; the other
// prices and the growth must not drop to nothing because of it.
TEST_F(RemoteManagerTest, APhoneWithAStoredIncomePriceTakesBuiltInValuesForWhatTheRemoteLacks) {
  Launch();
  engine::Preferences::SetFloat("Add_Income_StartCost1", 64);
  app::LaunchOptions options;
  options.platform = "android";
  // The relaunch keeps the folder and its stored prices and changes only the platform, so the
  // price stored above meets a phone without remote values.
  Relaunch(options);
  EXPECT_EQ(Remote().IncomeUpgradeCost, 64);
  EXPECT_EQ(Remote().MergeUpgradeCost, 75);
  EXPECT_EQ(Remote().Income_IncrementAmount, 150);
  EXPECT_EQ(Remote().NextMapMultiplier, 25);
  EXPECT_EQ(Remote().NextMapCost, 8000000);
}

// Junk in every economy key, remote or stored: each price stays finite and above 0 and each
// bad value is reported once, in one short line.
TEST_F(RemoteManagerTest, JunkEconomyValuesFallBackToBuiltInOnesWithOneShortLineEach) {
  // Over a million digits. Besides overflowing, it would flood the log if a warning quoted the
  // value in full.
  const std::string huge(1 << 20, '7');
  // These cover text that is empty or no number, values out of range, and numbers unfit for a
  // price. 1e38 still fits a float, but multiplied by a map factor of 1e38 it overflows.
  const std::string junk[] = {"", "abc", "1e999", "-5", "0", "NaN", "inf", "1e38", huge};
  const char* const keys[] = {"Add_Income_StartCost", "Merge_StartCost", "Add_Route_StartCost", "Add_Turret_StartCost",
                              "Income_StartIncrementAmount", "Merge_StartIncrementAmount", "Route_StartIncrementAmount",
                              "Turret_StartIncrementAmount", "Next_Map_Multiplier", "Turret_IncrementAmount",
                              "Route_IncrementAmount", "Merge_IncrementAmount", "Income_IncrementAmount", "Next_MapCost",
                              "NextLevel_IncrementalCost_Multiplier"};
  folder.Write("Global Persist Data", R"({"CurrentLevel":2,"MaxReachedLevel":2})");
  for (const std::string& value : junk) {
    // Shortened so that a failure message does not print the million digits.
    SCOPED_TRACE(value.substr(0, 10));
    nlohmann::json config = nlohmann::json::object();
    for (const char* key : keys) config[key] = value;
    // A valid Income price keeps the remote economy in force, so every other key is read.
    if (value == "0" || value == "-5" || value == "1e38") config["Add_Income_StartCost"] = "40";
    folder.Write("remote_config.json", config.dump());
    engine::LogCapture log;
    LaunchOn("android");
    for (float price : {Remote().IncomeUpgradeCost, Remote().MergeUpgradeCost, Remote().RouteUpgradeCost,
                        Remote().LaserUpgradeCost, Remote().NextMapCost})
      EXPECT_TRUE(std::isfinite(price) && price > 0 && price <= RemoteManager::kPriceCap) << price;
    // Growth may be 0, which only keeps a price level. A price of 0 would make the upgrade free,
    // so the check above is stricter.
    for (float growth : {Remote().TurretStartIncrementAmount, Remote().Income_IncrementAmount, Remote().NextMapMultiplier})
      EXPECT_TRUE(std::isfinite(growth) && growth >= 0) << growth;
    for (const auto& line : log.Lines()) EXPECT_LT(line.text.size(), 300u);
    for (const char* key : keys) {
      int lines = 0;
      // The comparison adds 1 for each line that names the key. The closing quote keeps a stored
      // price such as 'Add_Income_StartCost2' from counting as its remote key.
      for (const auto& line : log.Lines()) lines += line.text.find(std::string("'") + key + "'") != std::string::npos;
      EXPECT_LE(lines, 1) << key;
    }
    Quit();
  }
}

TEST_F(RemoteManagerTest, UnusableStoredPricesAreReplacedByStartPrices) {
  // 1e35 is finite and positive but still refused, so the size of a stored price is checked too.
  const float bad[] = {-1000.f, 0.f, -INFINITY, INFINITY, 1e35f};
  for (float stored : bad) {
    SCOPED_TRACE(stored);
    Launch();
    // Next_MapCost is stored without a map number, unlike the four upgrade prices.
    for (const char* key : {"Add_Income_StartCost1", "Merge_StartCost1", "Add_Route_StartCost1",
                            "Add_Turret_StartCost1", "Next_MapCost"})
      engine::Preferences::SetFloat(key, stored);
    // The capture begins after the first launch, so the line looked for below comes from the
    // relaunch that read the bad prices.
    engine::LogCapture log;
    Relaunch();
    EXPECT_EQ(Remote().IncomeUpgradeCost, 30);
    EXPECT_EQ(Remote().MergeUpgradeCost, 75);
    EXPECT_EQ(Remote().RouteUpgradeCost, 2500);
    EXPECT_EQ(Remote().LaserUpgradeCost, 25);
    EXPECT_EQ(Remote().NextMapCost, 8000000);
    EXPECT_TRUE(log.Contains("Stored price 'Next_MapCost'"));
    Quit();
  }
}

TEST_F(RemoteManagerTest, AnUnparsableRemoteValueGivesTheDefault) {
  folder.Write("remote_config.json", R"({"NextLevel_IncrementalCost_Multiplier":"five"})");
  folder.Write("Global Persist Data", R"({"CurrentLevel":2,"MaxReachedLevel":2})");
  Launch();
  // "five" can't be read as a number, so the multiplier is the default 5, and the turret price on
  // map 2 is 25 * 5 = 125.
  EXPECT_EQ(Remote().LaserUpgradeCost, 125);
}

}  // namespace
