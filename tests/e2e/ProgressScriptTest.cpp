// The progress screens as a QA script drives them through the binary: the tutorial's first
// steps, the turret screen's cards, the leaderboard and a rival watched and left.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/TempFolder.h"
#include "tests/e2e/ProcessRun.h"

namespace {

using nlohmann::json;

// Plays one long script through the game binary and checks the state answers taken between its
// steps, from a new player's first hint to the return from a rival's map. Run writes the script to
// a file, hands it over as stdin and parses stdout into one JSON value per command. The steps
// build on each other: a screen's button becomes pressable only after the tap and the waits before
// it, so the order and the durations matter as much as the commands.
class ProgressScriptTest : public ::testing::Test {
 protected:
  std::vector<json> Run(const std::string& script) {
    folder.Write("script.txt", script);
    auto run = test::RunGame("--headless --seed 5 --data-dir '" + (folder / "data").string() + "' --script -",
                             (folder / "script.txt").string());
    return test::AnswerLines(run.out);
  }
  test::TempFolder folder;
};

TEST_F(ProgressScriptTest, AFreshPlayerIsLedToTheTurretScreenAndTheLeaderboardThenWatchesARival) {
  // The numbers beside the commands are answer indexes, counted from 0. The 16.1 seconds run just
  // past the 16 seconds after the first tap at which the tutorial brings up the turret-screen
  // button.
  auto a = Run(
      "advance 1\n"
      "state\n"                    // 1
      "press turret_screen\n"      // 2: not shown before the tutorial gets there
      "tap 270 480\n"
      "advance 16.1\n"
      "press turret_screen\n"      // 5
      "state\n"                    // 6
      "press turret_screen_close\n"
      "advance 2.1\n"
      "press leaderboard\n"        // 9
      "state\n"                    // 10
      "press watch_2\n"
      "advance 1\n"
      "state\n"                    // 13
      "press spectator_back\n"
      "advance 1\n"
      "state\n"                    // 16
      "quit\n");
  // Seventeen commands and quit give 18 answers; stopping here on another count keeps the indexing
  // below in range.
  ASSERT_EQ(a.size(), 18u);
  const json& fresh = a[1]["state"];
  EXPECT_EQ(fresh["tutorial"], (json{{"present", true}, {"step", "waitingForTap"}}));
  EXPECT_EQ(fresh["open"], json::array({"boost_panel", "tuto_tap"})) << "the boost panel waits for its offers";
  EXPECT_FALSE(a[2]["ok"].get<bool>());

  ASSERT_TRUE(a[5]["ok"].get<bool>()) << a[5].dump();
  const json& screen = a[6]["state"];
  EXPECT_TRUE(screen["turretScreen"]["open"].get<bool>());
  ASSERT_EQ(screen["turretScreen"]["cards"].size(), 8u);
  EXPECT_EQ(screen["turretScreen"]["cards"][0], (json{{"level", 1}, {"reached", true}, {"routeText", ""}}));
  EXPECT_EQ(screen["turretScreen"]["cards"][1], (json{{"level", 2}, {"reached", false}, {"routeText", "2 route"}}));
  EXPECT_EQ(screen["hud"]["turret_card_income_3"], "+$25");

  ASSERT_TRUE(a[9]["ok"].get<bool>()) << a[9].dump();
  const json& board = a[10]["state"];
  EXPECT_EQ(board["leaderboard"]["rank"], 199);
  EXPECT_EQ(board["leaderboard"]["names"].size(), 4u);
  EXPECT_EQ(board["hud"]["rank_player"], "199");
  EXPECT_EQ(board["tutorial"]["step"], "leaderboard");

  const json& rival = a[13]["state"];
  EXPECT_EQ(rival["scene"], "LeaderBoardScene");
  EXPECT_EQ(rival["hud"]["spectator_level"], "Level 4");
  // The watch buttons count from 0 and the ranks from 1, so watch_2 shows the player whose name
  // starts with #3.
  EXPECT_EQ(rival["hud"]["spectator_name"].get<std::string>().rfind("#3 ", 0), 0u);
  EXPECT_EQ(rival["turrets"].size(), 14u);
  EXPECT_EQ(rival["routes"], 4);
  EXPECT_EQ(rival["tutorial"]["present"], false);

  EXPECT_EQ(a[16]["state"]["scene"], "Level1");
  // Back on the own map there is one level-1 turret again: the rival's 14 were not taken over into
  // the player's game.
  EXPECT_EQ(a[16]["state"]["turrets"], json::array({1}));
}

}  // namespace
