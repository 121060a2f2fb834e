// The script lines a window recording is made of: single touch events and wheel turns between
// explicit frames replay exactly the gestures they were, and a recording that cannot be
// written stops the start with the reason.
#include <gtest/gtest.h>

#include <string>

#include "app/LaunchOptions.h"
#include "app/WindowRunner.h"
#include "support/TempFolder.h"
#include "ProcessRun.h"

namespace {

// Plays the script headless (seed 3, fresh folder) and answers its last state.
nlohmann::json StateAfter(const std::string& script) {
  test::TempFolder folder;
  folder.Write("play.script", script + "state\n");
  const test::ProcessResult run = test::RunGame("--headless --seed 3 --data-dir '" + folder.Path().string() +
                                                "' --script '" + (folder / "play.script").string() + "'");
  EXPECT_EQ(run.exitCode, 0) << run.out;
  const auto answers = test::AnswerLines(run.out);
  return answers.empty() ? nlohmann::json() : answers.back()["state"];
}

struct SameInput {
  const char* what;
  const char* gesture;
  const char* touches;
};

TEST(RecordedInputScriptTest, TouchLinesBetweenFramesPlayTheGestureTheyWere) {
  // Three frames reach the map; the tap on the tower starts play, so later input lands in it.
  const std::string start = "frames 3\ntap 270 600\nframes 30\n";
  const SameInput cases[] = {
      {"a tap", "tap 270 500\n", "touch down 0 270 500\nframes 1\ntouch up 0 270 500  # a comment\nframes 1\n"},
      {"a drag over two frames", "drag 200 500 300 520 0.0333\n",
       "touch down 0 200 500\nframes 1\ntouch move 0 250 510\nframes 1\ntouch move 0 300 520\nframes 1\n"
       "touch up 0 300 520\nframes 1\n"},
      {"a pinch over one frame", "pinch 40 0\n",
       "touch down 0 170 480\ntouch down 1 370 480\nframes 1\ntouch move 0 150 480\ntouch move 1 390 480\n"
       "frames 1\ntouch up 0 150 480\ntouch up 1 390 480\nframes 1\n"},
  };
  for (const SameInput& c : cases) {
    const std::string then = "frames 20\n";
    const nlohmann::json byGesture = StateAfter(start + c.gesture + then);
    const nlohmann::json byTouches = StateAfter(start + c.touches + then);
    ASSERT_TRUE(byGesture.is_object()) << c.what;
    EXPECT_EQ(byGesture, byTouches) << c.what << ": " << nlohmann::json::diff(byGesture, byTouches).dump(1);
  }
}

TEST(RecordedInputScriptTest, WheelTurnsAndTouchesReachTheCamera) {
  const std::string start = "frames 3\ntap 270 600\nframes 30\n";
  const nlohmann::json still = StateAfter(start + "frames 30\n");
  const nlohmann::json wheeled = StateAfter(start + "wheel 2\nframes 30\n");
  const nlohmann::json dragged =
      StateAfter(start + "touch down 0 200 500\nframes 1\ntouch move 0 320 500\nframes 1\ntouch up 0 320 500\nframes 30\n");
  EXPECT_NE(still["view"], wheeled["view"]) << "a wheel turn zooms";
  EXPECT_NE(still["view"]["towerTurn"], dragged["view"]["towerTurn"]) << "a drag turns the tower";
  // The tower turns by the pixels a finger moves, so the same reference points on a screen of
  // other pixels turn it otherwise: why a recording names its screen first.
  const nlohmann::json smaller = StateAfter(
      "screen 270 480\n" + start + "touch down 0 200 500\nframes 1\ntouch move 0 320 500\nframes 1\ntouch up 0 320 500\nframes 30\n");
  EXPECT_NE(smaller["view"]["towerTurn"], dragged["view"]["towerTurn"]);
}

TEST(RecordedInputScriptTest, ARecordingThatCannotBeWrittenStopsTheStartWithTheReason) {
  test::TempFolder folder;
  app::LaunchOptions options;
  options.dataDir = folder.Path().string();
  options.record = (folder / "no-such-folder" / "session.script").string();
  testing::internal::CaptureStderr();
  EXPECT_EQ(app::WindowRunner::Run(options), 2);  // before any window: no display needed
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("cannot write the recording " + *options.record), std::string::npos) << log;
  EXPECT_FALSE(std::filesystem::exists(*options.record));
}

TEST(RecordedInputScriptTest, RecordIsRefusedWhereNoPlayerIsRecorded) {
  const std::vector<std::string> refused[] = {
      {"--record", "x.script", "--headless"},
      {"--script", "-", "--record", "x.script"},
      {"--record", "x.script", "--autoplay"},
      {"--record"},
  };
  for (const auto& args : refused) {
    app::LaunchOptions options;
    EXPECT_TRUE(app::LaunchOptions::Parse(args, options).has_value()) << args[0] << " " << args.back();
  }
  app::LaunchOptions options;
  ASSERT_FALSE(app::LaunchOptions::Parse({"--record", "x.script", "--seed", "9"}, options));
  EXPECT_EQ(options.record, "x.script");
}

}  // namespace
