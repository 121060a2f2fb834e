// The game binary, run headless the way game developers and CI run it.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "support/TempFolder.h"
#include "tests/e2e/ProcessRun.h"

namespace {

using nlohmann::json;

// Runs the built game as a child process and judges it by its exit code, its stdout and the files
// it leaves in a data folder. The flag tests pass arguments alone; the script tests feed a command
// file through stdin and read back one JSON line per command. An answer's index is the zero-based
// position of its command in the script, so adding or removing a script line shifts the indexes
// checked after it. Script runs each start from a new data folder, so no saved progress carries
// over between them.
TEST(HeadlessRunTest, ThirtySecondsWriteTheRecordsAndTheMapStartEvent) {
  test::TempFolder folder;
  auto run = test::RunGame("--headless --seconds 30 --data-dir '" + folder.Path().string() + "'");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(run.out.find("Played 30"), std::string::npos);

  const std::string global = folder.Read("Global Persist Data");
  // rfind with position 0 can only match at the start, so this is a starts-with check on the raw
  // text. It pins the order and spelling of the first keys as well as their values, and stops
  // before the money amount.
  EXPECT_EQ(global.rfind(R"({"CurrentPlayerRank":199,"CurrentLevel":1,"MaxReachedLevel":1,"CurrentMoney":)", 0), 0u);
  // ordered_json keeps the keys in file order. Plain json sorts them by name, so begin() would no
  // longer say which key was written first.
  const auto level = nlohmann::ordered_json::parse(folder.Read("1"));
  EXPECT_EQ(level.begin().key(), "IncomeRate");

  bool started = false;
  for (const std::string& line : folder.Lines("events.jsonl")) {
    const json e = json::parse(line);
    // value() with a default lets an event without a name pass by instead of throwing.
    if (e.value("name", "") == "level_started") {
      started = true;
      EXPECT_EQ(e["level"], 1);
      EXPECT_TRUE(e["params"]["totalEarnings"].is_string());
    }
  }
  EXPECT_TRUE(started);
}

TEST(HeadlessRunTest, AWrongFlagIsRefusedWithAMessageAndExitCodeTwo) {
  for (const char* args : {"--bogus", "--seconds", "--seconds -3", "--platform windows", "--ads maybe", "--seed x"}) {
    auto run = test::RunGame(args);
    EXPECT_EQ(run.exitCode, 2) << args;
  }
  auto help = test::RunGame("--help");
  EXPECT_EQ(help.exitCode, 0);
  for (const char* flag : {"--data-dir", "--seed", "--platform", "--remote-config", "--ads", "--headless", "--seconds",
                           "--script", "--autoplay", "--screenshot"})
    EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
}

class ScriptTest : public ::testing::Test {
 protected:
  // Plays the script with a fixed seed and returns its answers, leaving the exit code in lastExit.
  // The data folder is local, so two calls in one test both begin as a new player, while the
  // fixture's folder outlives the call and can hold files that extra points to. Extra is appended
  // to the command line as it stands, so paths in it need their own quotes.
  std::vector<json> RunScript(const std::string& script, const std::string& extra = "") {
    test::TempFolder data;
    folder.Write("script.txt", script);
    auto run = test::RunGame("--headless --seed 7 --data-dir '" + data.Path().string() + "' --script - " + extra,
                             (folder / "script.txt").string());
    lastExit = run.exitCode;
    return test::AnswerLines(run.out);
  }
  test::TempFolder folder;
  int lastExit = -1;
};

TEST_F(ScriptTest, EveryCommandGetsExactlyOneJsonAnswer) {
  auto answers = RunScript(
      "frames 3\nadvance 2\ntap 270 500\nstate\nrecord global\nrecord level\npref 1_LevelStart\nevents 5\n"
      "debug money 1234\npause\nadvance 1\nresume\nfly away\ntap 9999 1\nquit\nstate\n");
  ASSERT_EQ(answers.size(), 15u);  // nothing is answered after quit
  EXPECT_TRUE(answers[3]["ok"]);
  const json& state = answers[3]["state"];
  for (const char* key : {"scene", "buildIndex", "time", "timeScale", "money", "totalEarn", "totalSpend", "incomeRate",
                          "map", "maxMap", "prices", "turrets", "routes", "bricksBroken", "hud", "open"})
    EXPECT_TRUE(state.contains(key)) << key;
  EXPECT_EQ(state["scene"], "Level1");
  EXPECT_EQ(state["prices"]["addTurret"], 25.0);
  EXPECT_EQ(answers[4]["record"]["CurrentPlayerRank"], 199);
  EXPECT_EQ(answers[6]["int"], 1);
  EXPECT_FALSE(answers[10]["ok"]);  // advancing while paused
  EXPECT_FALSE(answers[12]["ok"]);
  EXPECT_NE(answers[12]["error"].get<std::string>().find("unknown command"), std::string::npos);
  EXPECT_FALSE(answers[13]["ok"]);
  // A refused command does not end the script: the answers after it still arrive, and the failure
  // shows up in the exit code once the run is over.
  EXPECT_EQ(lastExit, 1);  // some commands failed
}

// A drag turns the tower; spreading two fingers brings the camera closer and closing them
// takes it back; gestures that leave the screen or miss an argument are refused with the usage.
TEST_F(ScriptTest, DragTurnsTheTowerAndPinchMovesTheCamera) {
  // A pinch splits its distance between two fingers. By the start points RecordedInputScriptTest
  // uses, x 170 and 370, pinch 200 ends at 70 and 470, while pinch 400 would end at -30 and 570,
  // outside the 540-wide screen, and is refused.
  auto a = RunScript(
      "advance 1\nstate\n"
      "drag 100 500 400 500 0.5\nstate\n"          // 2, 3
      "pinch 200 0.5\nstate\n"                     // 4, 5
      "pinch -200 0.5\nstate\n"                    // 6, 7
      "drag 100 500 400\ndrag -1 500 400 500 1\npinch 400 1\npinch 100 -1\n");  // 8-11
  ASSERT_EQ(a.size(), 12u);
  for (int i : {2, 4, 6}) EXPECT_TRUE(a[i]["ok"]) << i << ": " << a[i].dump();
  auto turn = [&](int i) { return a[i]["state"]["view"]["towerTurn"].get<double>(); };
  auto cameraZ = [&](int i) { return a[i]["state"]["view"]["camera"][2].get<double>(); };
  EXPECT_EQ(turn(1), 0.0);
  // The angle is reported within one turn, so these two bounds accept a negative turn of more than
  // 1 and less than 180 degrees.
  EXPECT_GT(turn(3), 180.0);  // turned the other way round: -40 reads as 320
  EXPECT_LT(turn(3), 359.0);
  EXPECT_GT(cameraZ(5), cameraZ(3));  // the camera looks along +z: closer to the tower
  EXPECT_LT(cameraZ(7), cameraZ(5));
  for (int i = 8; i <= 11; ++i) EXPECT_FALSE(a[i]["ok"]) << i;
  EXPECT_NE(a[8]["error"].get<std::string>().find("usage: drag"), std::string::npos);
  EXPECT_NE(a[9]["error"].get<std::string>().find("off the 540x960 screen"), std::string::npos);
  EXPECT_NE(a[10]["error"].get<std::string>().find("leave the screen"), std::string::npos);
  EXPECT_NE(a[11]["error"].get<std::string>().find("usage: pinch"), std::string::npos);
}

TEST_F(ScriptTest, TheSameSeedAndScriptGiveTheSameState) {
  const std::string script = "advance 5\ntap 270 480\nadvance 20\nstate\n";
  auto first = RunScript(script);
  auto second = RunScript(script);
  ASSERT_EQ(first.size(), 4u);
  // Compares the whole state object, so a value in it that depends on the wall clock or on
  // unseeded randomness would fail here.
  EXPECT_EQ(first[3], second[3]);
}

// A script watches a video for a free upgrade, as a tester would: the first state names the
// start scene, the video covers the HUD, the outcome can be switched mid-run.
TEST_F(ScriptTest, AScriptWatchesAVideoForAFreeUpgrade) {
  folder.Write("rc.json", R"({"Incremental_Offer_Start_Time":"1"})");
  auto a = RunScript(
      "state\n"                                                           // 0
      "advance 2.5\npress free_add_turret\nstate\n"                       // 1-3
      "press add_turret\nadvance 5.5\npress ad_close\nstate\n"            // 4-7
      "debug ads unavailable\nadvance 16\npress free_add_route\nstate\n"  // 8-11
      "debug ads sometimes\ndebug raise OnGameWin\nframes 2\nstate\n",    // 12-15
      "--remote-config '" + (folder / "rc.json").string() + "'");
  ASSERT_EQ(a.size(), 16u);
  EXPECT_EQ(a[0]["state"]["scene"], "InitScene");
  EXPECT_EQ(a[0]["state"]["buildIndex"], 0);

  const json& showing = a[3]["state"];
  // The video freezes game time, yet the 5.5 seconds advanced below still run its countdown from
  // 00:05 down, so that ad_close can be pressed.
  EXPECT_EQ(showing["timeScale"], 0.0);
  EXPECT_EQ(showing["ads"]["showing"], true);
  EXPECT_EQ(showing["ads"]["rewardedId"], "rw_freeIncrementalAddTurret");
  EXPECT_EQ(showing["ads"]["rewardedType"], "Upgrade");
  EXPECT_EQ(showing["hud"]["ad_countdown"], "00:05");
  EXPECT_NE(std::find(showing["open"].begin(), showing["open"].end(), "ad_video"), showing["open"].end());
  EXPECT_FALSE(a[4]["ok"]);
  EXPECT_NE(a[4]["error"].get<std::string>().find("covered"), std::string::npos) << a[4].dump();

  const json& after = a[7]["state"];
  EXPECT_TRUE(a[6]["ok"]) << a[6].dump();
  EXPECT_EQ(after["timeScale"], 1.0);
  EXPECT_EQ(after["turrets"].size(), 3u);
  EXPECT_EQ(after["ads"]["totalRewarded"], 1);
  EXPECT_EQ(after["ads"]["rewardedId"], nullptr);
  EXPECT_EQ(after["offers"]["freeOffers"], false);
  EXPECT_TRUE(after["offers"]["freeUpgrades"].is_null());
  EXPECT_GT(after["offers"]["rateUs"].get<double>(), 80.0);

  EXPECT_TRUE(a[10]["ok"]) << "the button is there; the video is not";
  EXPECT_EQ(a[11]["state"]["ads"]["mode"], "unavailable");
  EXPECT_EQ(a[11]["state"]["ads"]["showing"], false);
  // With videos unavailable the press itself is accepted, but no video plays and so no route is
  // granted.
  EXPECT_EQ(a[11]["state"]["routes"], 0.0);
  EXPECT_FALSE(a[12]["ok"]);
  const json& open = a[15]["state"]["open"];
  EXPECT_NE(std::find(open.begin(), open.end(), "end_game_gift"), open.end());
}

TEST_F(ScriptTest, TheBotPlaysTheFramesAScriptRuns) {
  // Both runs share the seed and the length, so the difference in bricks comes from the bot; the
  // margin of 50 keeps a small lead from passing.
  auto withBot = RunScript("advance 20\nstate\n", "--autoplay");
  auto without = RunScript("advance 20\nstate\n");
  ASSERT_EQ(withBot.size(), 2u);
  EXPECT_GT(withBot[1]["state"]["bricksBroken"].get<int>(), without[1]["state"]["bricksBroken"].get<int>() + 50);
  EXPECT_GT(withBot[1]["state"]["totalSpend"].get<double>(), 0.0);
}

}  // namespace
