// The skill panel as a QA script plays it: the counter set by a debug command, the panel's
// state and cards in `state`, the cards and no-thanks pressed by name.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <algorithm>

#include "support/TempFolder.h"
#include "tests/e2e/ProcessRun.h"

namespace {

using nlohmann::json;

TEST(SkillScriptTest, ThePanelIsOpenedPickedAndDeclinedByName) {
  test::TempFolder folder;
  folder.Write("script.txt",
               "advance 1\n"
               "state\n"                       // 1
               "debug skill-counter 1959\n"
               "tap-brick\n"
               "advance 1.5\n"
               "state\n"                       // 5
               "press skill_no_thanks\n"       // 6: not before the free pick
               "press skill_card_0\n"
               "press skill_card_1\n"          // 8: only for a video now
               "advance 1.2\n"
               "press skill_no_thanks\n"       // 10
               "frames 1\n"
               "state\n"                       // 12
               "debug skill-counter -3\n"      // 13
               "pref CurrentSkillIndex\n");    // 14
  auto run = test::RunGame("--headless --data-dir '" + (folder / "data").string() + "' --script -",
                           (folder / "script.txt").string());
  std::vector<nlohmann::json> a = test::AnswerLines(run.out);
  ASSERT_EQ(a.size(), 15u);

  const json& before = a[1]["state"]["skills"];
  EXPECT_EQ(before["enabled"], true);
  EXPECT_EQ(before["target"], 1960);
  EXPECT_EQ(before["panel"], "closed");

  const json& open = a[5]["state"];
  EXPECT_EQ(open["skills"]["panel"], "open");
  EXPECT_EQ(open["skills"]["target"], 2450);
  EXPECT_EQ(open["timeScale"], 0.0);
  ASSERT_EQ(open["skills"]["cards"].size(), 3u);
  EXPECT_EQ(open["skills"]["cards"][0], (json{{"name", "DOUBLE SHOT"}, {"type", 0}, {"isNew", true}}));
  EXPECT_EQ(open["hud"]["skill_name_2"], "AUTO SPIN");
  EXPECT_NE(std::find(open["open"].begin(), open["open"].end(), "skill_panel"), open["open"].end());

  EXPECT_EQ(a[6]["ok"], false);
  EXPECT_EQ(a[7]["ok"], true);
  EXPECT_EQ(a[8]["ok"], false);
  EXPECT_EQ(a[10]["ok"], true);

  const json& after = a[12]["state"];
  EXPECT_EQ(after["skills"]["panel"], "closed");
  EXPECT_EQ(after["timeScale"], 1.0);
  ASSERT_EQ(after["skills"]["chips"].size(), 1u);
  EXPECT_EQ(after["skills"]["chips"][0]["name"], "DOUBLE SHOT");
  EXPECT_EQ(after["hud"]["skill_chip_time_0"], "00:20");
  EXPECT_EQ(after["skills"]["rotationIndex"], 1);

  EXPECT_EQ(a[13]["ok"], false);
  EXPECT_EQ(a[14]["int"], 1);
}

}  // namespace

namespace {

// The balancing bot meets a skill panel every floor of bricks: it takes a card and declines
// the rest, so the run keeps playing instead of standing still behind the panel.
TEST(SkillAutoplayTest, TheBotAnswersEverySkillPanel) {
  test::TempFolder folder;
  folder.Write("remote_config.json", R"({"Skill_Popup_Start_Floor_Count":"1"})");
  auto run = test::RunGame("--headless --autoplay --seconds 60 --data-dir '" + folder.Path().string() + "'");
  ASSERT_EQ(run.exitCode, 0);
  const size_t at = run.out.find("Autoplay: ");
  ASSERT_NE(at, std::string::npos) << run.out;
  const json report = json::parse(run.out.substr(at + 10, run.out.find('\n', at) - at - 10));
  EXPECT_GE(report["skills"].get<int>(), 2);
  EXPECT_GE(report["taps"].get<int>(), 300) << "about ten taps a second of the minute, few lost to panels";
}

}  // namespace
