// The boost panel and the pop-ups as a QA script plays them: the bonus pop-up after a merge,
// its state, the panel's offer it leaves behind, buttons pressed by name and the refusals of
// offers not yet shown; and the bot's offer setting on the command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "support/TempFolder.h"
#include "tests/e2e/ProcessRun.h"

namespace {

using nlohmann::json;

TEST(BoostScriptTest, TheBonusPopUpIsDeclinedByNameAndItsOfferStays) {
  test::TempFolder folder;
  std::filesystem::create_directories(folder / "data");
  folder.Write("data/1", R"({"LaserCount":3,"RouteCount":1,"RouteLevel":2})");
  folder.Write("script.txt",
               "advance 1\n"
               "state\n"                    // 1
               "press boost_special\n"      // 2: not offered yet
               "debug money 1000\n"
               "press add_turret\n"
               "press add_turret\n"
               "press merge\n"              // 6
               "advance 4\n"
               "state\n"                    // 8
               "press add_turret\n"         // 9: the HUD is covered
               "press popup_bonus_no\n"     // 10
               "frames 1\n"
               "state\n");                  // 12
  auto run = test::RunGame("--headless --data-dir '" + (folder / "data").string() + "' --script -",
                           (folder / "script.txt").string());
  std::vector<nlohmann::json> a = test::AnswerLines(run.out);
  ASSERT_EQ(a.size(), 13u) << run.out;

  const json& fresh = a[1]["state"];
  EXPECT_EQ(fresh["boosts"]["specialTurret"]["phase"], "absent");
  EXPECT_EQ(fresh["boosts"]["income"]["phase"], "absent");
  EXPECT_FALSE(fresh["boosts"]["autoClick"]["shown"]);
  EXPECT_FALSE(fresh["boosts"]["bonusTurret"]["shown"]);
  EXPECT_EQ(fresh["popups"], json({{"open", "none"}, {"deferred", false}}));
  EXPECT_FALSE(a[2]["ok"]);
  EXPECT_TRUE(a[6]["ok"]) << a[6].dump();

  const json& shown = a[8]["state"];
  EXPECT_EQ(shown["popups"]["open"], "bonus_turret");
  EXPECT_EQ(shown["timeScale"], 0.0);
  EXPECT_EQ(shown["hud"]["popup_bonus_income"], "+15% INCOME");
  EXPECT_NE(std::find(shown["open"].begin(), shown["open"].end(), "bonus_turret_popup"), shown["open"].end());
  EXPECT_FALSE(a[9]["ok"]);
  EXPECT_TRUE(a[10]["ok"]) << a[10].dump();

  const json& after = a[12]["state"];
  EXPECT_EQ(after["popups"]["open"], "none");
  EXPECT_EQ(after["timeScale"], 1.0);
  EXPECT_EQ(after["boosts"]["bonusTurret"], json({{"shown", true}, {"level", 2}, {"interactable", true}}));
  EXPECT_NE(std::find(after["open"].begin(), after["open"].end(), "boost_panel"), after["open"].end());
}

TEST(BoostScriptTest, TheBotsOfferSettingIsCheckedOnTheCommandLine) {
  test::TempFolder folder;
  auto bad = test::RunGame("--headless --data-dir '" + folder.Path().string() + "' --autoplay --autoplay-offers sometimes");
  EXPECT_EQ(bad.exitCode, 2);
}

}  // namespace
