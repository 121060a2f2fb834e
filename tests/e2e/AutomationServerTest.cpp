// The automation's command table: every command refuses a wrong number of words with its own
// usage, the commands that play frames wait for resume, and a map-only command says where it is.
#include <gtest/gtest.h>

#include <string>

#include "app/AutomationServer.h"
#include "support/GameFixture.h"

namespace {

using nlohmann::ordered_json;

// Runs command lines against the fixture's session as a script would, and hands back the JSON
// answer or, for a command meant to fail, its error text.
class AutomationServerTest : public test::GameFixture {
 protected:
  // Builds a new server for each line, so whatever must last from one command to the next, such as
  // the pause, has to live outside the server object.
  ordered_json Send(const std::string& line) { return app::AutomationServer(*session).Execute(line); }
  // Expects a refusal and returns its text, or an empty string if the answer has none. The check
  // is not fatal, so a loop over many lines goes on after one that was wrongly accepted.
  std::string Error(const std::string& line) {
    const ordered_json answer = Send(line);
    EXPECT_FALSE(answer["ok"].get<bool>()) << line;
    return answer.value("error", "");
  }
};

struct WrongCall {
  const char* line;
  const char* usage;  // the start of the answer
};

TEST_F(AutomationServerTest, AWrongNumberOfWordsIsAnsweredWithTheCommandsUsage) {
  Launch();
  // Besides wrong word counts, the table holds calls with the right count but a bad value: nan, a
  // negative or fractional finger, a zero screen width. For touch the two differ: "touch down 0 1"
  // lacks a word and gets the full usage, while "touch up -1 1 1" has a bad finger and gets the
  // "down|move|up" one.
  const WrongCall calls[] = {
      {"advance", "usage: advance SECONDS"},    {"frames 1 2", "usage: frames N"},
      {"tap 1", "usage: tap X Y"},              {"tap-brick now", "usage: tap-brick"},
      {"drag 1 2 3 4", "usage: drag X1 Y1"},    {"pinch 100", "usage: pinch SPREAD"},
      {"press", "usage: press NAME"},           {"state full", "usage: state"},
      {"record", "usage: record global|level"}, {"record tower", "usage: record global|level"},
      {"pref", "usage: pref KEY"},              {"events", "usage: events N"},
      {"events -3", "usage: events N"},         {"pause now", "usage: pause"},
      {"screenshot", "usage: screenshot"},      {"debug", "usage: debug money AMOUNT"},
      {"debug money", "usage: debug money"},    {"debug money lots", "usage: debug money AMOUNT"},
      {"debug money nan", "usage: debug money"}, {"debug gold 5", "usage: debug money AMOUNT"},
      {"debug money 1e39", "debug money: 1e39 is too large"},
      {"touch", "usage: touch down FINGER X Y"}, {"touch down 0 1", "usage: touch down FINGER X Y"},
      {"touch press 0 1 1", "usage: touch down FINGER X Y"}, {"touch up -1 1 1", "usage: touch down|move|up"},
      {"touch move 32 1 1", "usage: touch down|move|up"}, {"touch down 1.5 1 1", "usage: touch down|move|up"},
      {"touch down 0 nan 1", "usage: touch down|move|up"}, {"touch down 0 1 1e9", "touch point is too far off"},
      {"touch cancel 0", "usage: touch cancel"},  {"wheel", "usage: wheel STEPS"},
      {"wheel 1e9", "usage: wheel STEPS"},        {"screen 540", "usage: screen WIDTH HEIGHT"},
      {"screen 0 960", "usage: screen WIDTH HEIGHT"}, {"screen 540.5 960", "usage: screen WIDTH HEIGHT"},
      {"screen 99999 960", "usage: screen WIDTH HEIGHT"},
  };
  // rfind with position 0 can match only at the start, so this is a prefix test. The command is
  // sent a second time only when the check fails and the message is built.
  for (const WrongCall& c : calls) EXPECT_EQ(Error(c.line).rfind(c.usage, 0), 0u) << c.line << " -> " << Error(c.line);
}

TEST_F(AutomationServerTest, AnUnknownCommandListsEveryCommand) {
  Launch();
  const std::string error = Error("fly away");
  // Only the first word is quoted back; "away" counts as an argument.
  EXPECT_EQ(error.rfind("unknown command 'fly'", 0), 0u);
  for (const char* usage : {"advance SECONDS", "tap-brick", "press NAME", "record global|level", "debug money AMOUNT"})
    EXPECT_NE(error.find(usage), std::string::npos) << usage;
}

TEST_F(AutomationServerTest, WhilePausedOnlyTheCommandsThatPlayNoFramesAnswer) {
  Launch();
  ASSERT_TRUE(Send("pause")["ok"].get<bool>());
  // These lines are well formed, so the pause is the only reason left to refuse them, and the
  // whole text is compared.
  for (const char* line : {"advance 1", "frames 2", "tap 270 480", "tap-brick", "drag 1 1 2 2 0", "pinch 10 0",
                           "press add_turret"})
    EXPECT_EQ(Error(line), "the app is paused; send resume first") << line;
  // Single input events go in while paused, as a window's do; they play no frame.
  for (const char* line : {"state", "record global", "pref KEY", "events 1", "debug money 10", "touch down 0 5 5",
                           "touch up 0 5 5", "touch cancel", "wheel 1", "screen 540 960"})
    EXPECT_TRUE(Send(line)["ok"].get<bool>()) << line;
  // The same kind of command that was refused above must work again after resume.
  EXPECT_TRUE(Send("resume")["ok"].get<bool>());
  EXPECT_TRUE(Send("frames 1")["ok"].get<bool>());
}

// The same command is sent twice, first in the start scene and then kFramesToMap frames later, so
// only the scene can explain the different answers.
TEST_F(AutomationServerTest, TapBrickBeforeTheMapSaysItNeedsOne) {
  Start();
  session->Frames(1);  // the start scene
  EXPECT_EQ(Error("tap-brick").rfind("tap-brick needs a map scene; now in ", 0), 0u);
  session->Frames(kFramesToMap);
  EXPECT_TRUE(Send("tap-brick")["ok"].get<bool>());
}

}  // namespace

namespace {

// Numbers a script could send by mistake: each is refused with the reason, and nothing is played.
TEST_F(AutomationServerTest, CommandsThatWouldPlayMoreThanAWeekAreRefused) {
  Launch();
  // Compared for exact equality at the end: a single frame played by a refused command would move
  // the clock.
  const double before = session->engine().clock().time;
  // A week is 7 * 24 * 3600 = 604800 s, so "advance 604801" is just one second over the limit.
  for (const char* line : {"advance 1e9", "frames 4294967296", "frames 1e12", "drag 1 1 2 2 1e9", "pinch 10 1e9",
                           "advance 604801"})
    EXPECT_NE(Error(line).find("at most 604800 s (a week) per command"), std::string::npos) << line;
  // Infinite, nan and negative values are not taken as lengths at all, so they get the usage and
  // not the week limit.
  for (const char* line : {"advance inf", "frames nan", "drag 1 1 2 2 -1"})
    EXPECT_EQ(Error(line).rfind("usage:", 0), 0u) << line;
  EXPECT_EQ(session->engine().clock().time, before);
  EXPECT_TRUE(Send("events 1e300")["ok"].get<bool>());  // all the log keeps
}

TEST_F(AutomationServerTest, DebugMoneyRefusesAmountsNoMoneyCanHold) {
  Launch();
  ASSERT_TRUE(Send("debug money 100")["ok"].get<bool>());
  // A float ends near 3.4e38, so 1e39 does not fit with either sign. 1e308 is still a finite
  // double, which shows that the limit is that of the narrower type.
  for (const char* line : {"debug money 1e39", "debug money -1e39", "debug money 1e308"})
    EXPECT_NE(Error(line).find("is too large an amount of money"), std::string::npos) << line;
  EXPECT_EQ(Error("debug money inf").rfind("usage: debug money", 0), 0u);
  // The 100 set at the start must survive all the refusals.
  EXPECT_EQ(Send("state")["state"]["money"].get<float>(), 100.f);
}

TEST_F(AutomationServerTest, ScreenshotWritesOnlyNewPicturesOrItsOwn) {
  Launch();
  Send("frames 2");
  const std::string data = folder.Path().string();
  // The file "1" exists, yet the answer is about the extension: a name without .png is turned down
  // for that reason first.
  for (const std::string& name : {data + "/1", data + "/preferences.sqlite", data + "/shot.jpg"})
    EXPECT_EQ(Error("screenshot " + name).rfind("screenshot writes .png files only", 0), 0u) << name;
  folder.Write("someone.png", "not ours");
  const std::string level = folder.Read("1");
  // With an empty save, the comparison after the refusals would prove nothing.
  ASSERT_FALSE(level.empty());
  // The link's name passes the .png rule but leads to the level save, so writing through it would
  // destroy the save.
  std::filesystem::create_symlink(folder / "1", folder / "link.png");
  for (const char* name : {"/someone.png", "/link.png"})
    EXPECT_NE(Error("screenshot " + data + name).find("exists; screenshot writes only new files"), std::string::npos);
  EXPECT_EQ(folder.Read("someone.png"), "not ours");
  EXPECT_EQ(folder.Read("1"), level);

  const ordered_json first = Send("screenshot " + data + "/mine.png");
  // Drawing may be impossible on this machine. The skip comes last, so the refusals above are
  // checked either way.
  if (!first["ok"].get<bool>()) GTEST_SKIP() << "no offscreen rendering here: " << first.dump();
  EXPECT_TRUE(Send("screenshot " + data + "/mine.png")["ok"].get<bool>());  // its own picture, again
}

}  // namespace
