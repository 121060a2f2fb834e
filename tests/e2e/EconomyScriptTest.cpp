// The economy as a QA script plays it: upgrades, a merge, the route rule, buying the next map,
// going back and forth, and the old map's income following the player.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "support/TempFolder.h"
#include "tests/e2e/ProcessRun.h"

namespace {

using nlohmann::json;

class EconomyScriptTest : public ::testing::Test {
 protected:
  std::vector<json> Run(const std::string& script) {
    folder.Write("script.txt", script);
    auto run = test::RunGame("--headless --seed 3 --data-dir '" + (folder / "data").string() + "' --script -",
                             (folder / "script.txt").string());
    return test::AnswerLines(run.out);
  }
  test::TempFolder folder;
};

TEST_F(EconomyScriptTest, UpgradesMergeRouteRuleAndMapChanges) {
  // No bonus-turret pop-up: it would hold the game still after the first merge.
  std::filesystem::create_directories(folder / "data");
  folder.Write("data/remote_config.json", R"({"Reached_Bonus_Turret_Offer_Start_Level":"99"})");
  auto a = Run(
      "advance 1\n"
      "debug money 10000\n"
      "press add_route\n"              // 2: merging into level 2 needs route level 2
      "press add_turret\n"             // 3: 25
      "press add_turret\n"             // 4: 45 -> three level-1 turrets
      "press merge\n"                  // 5
      "advance 5\n"                    // the whole merge animation
      "state\n"                        // 7
      "debug money 5000\n"
      "press add_turret\npress add_turret\npress add_turret\n"
      "press merge\n"                  // 12
      "advance 5\n"
      "debug money 5000\n"
      "press add_turret\npress add_turret\npress add_turret\n"
      "press merge\n"                  // 18
      "advance 5\n"
      "debug money 5000\n"
      "press merge\n"                  // 21: three level-2 turrets need route level 3
      "state\n"                        // 22
      "advance 2\n"
      "debug money 9000000\n"
      "press next_map\n"               // 25
      "advance 0.2\n"
      "state\n"                        // 27
      "pref LevelList2\n"              // 28
      "pref Next_MapCost\n"            // 29
      "press previous_map\n"           // 30
      "advance 0.2\n"
      "state\n"                        // 32
      "press next_map\n"               // 33: back to map 2, free
      "advance 0.2\n"
      "state\n"                        // 35
      "advance 10\n"
      "state\n");                      // 37
  ASSERT_EQ(a.size(), 38u);
  for (int i : {2, 3, 4, 5, 12, 18, 25, 30, 33}) EXPECT_TRUE(a[i]["ok"]) << i << ": " << a[i].dump();
  EXPECT_EQ(a[7]["state"]["turrets"], json::array({2}));
  EXPECT_EQ(a[7]["state"]["prices"]["addTurret"], 70.0);
  EXPECT_EQ(a[7]["state"]["routes"], 1.0);
  EXPECT_EQ(a[22]["state"]["turrets"], json::array({2, 2, 2}));
  EXPECT_FALSE(a[21]["ok"]);
  EXPECT_NE(a[21]["error"].get<std::string>().find("Route"), std::string::npos) << a[21].dump();

  const json& onMap2 = a[27]["state"];
  EXPECT_EQ(onMap2["map"], 2);
  EXPECT_EQ(onMap2["buildIndex"], 3);
  EXPECT_EQ(onMap2["turrets"], json::array({1}));
  EXPECT_EQ(a[28]["text"], "AQEAAAA=");
  EXPECT_EQ(a[29]["float"], 200000000.0);

  EXPECT_EQ(a[32]["state"]["map"], 1);
  EXPECT_EQ(a[32]["state"]["buildIndex"], 2);
  EXPECT_EQ(a[35]["state"]["map"], 2);
  EXPECT_EQ(a[35]["state"]["maxMap"], 2);

  // Ten seconds on map 2 pay map 2's own rate and map 1's stored rate at every step.
  const double map1Rate = a[32]["state"]["incomeRate"].get<double>();
  const double ownRate = a[37]["state"]["incomeRate"].get<double>();
  const double earned = a[37]["state"]["totalEarn"].get<double>() - a[35]["state"]["totalEarn"].get<double>();
  EXPECT_GT(map1Rate, 0);
  EXPECT_GE(earned, 9 * (ownRate + map1Rate)) << earned << " own " << ownRate << " map 1 " << map1Rate;
}

}  // namespace
