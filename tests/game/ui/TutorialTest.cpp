// The first-run tutorial on a fresh map, played as a new player would: the first tap, the
// timed hints, the turret screen, the leaderboard, and what ends it early or brings it back.
#include <gtest/gtest.h>

#include "ProgressFixture.h"
#include "engine/time/Time.h"

namespace test {
namespace {

using Step = game::TutoController::Step;

// The tutorial is played through taps, presses and game time, and the hints on screen are read
// back as a list. Its steps follow one another: the first tap starts the timed hints, then come
// the turret screen, the leaderboard and the watch press, which sets IsTutoShown and removes the
// tutorial object. That saved flag is the only progress the tests find kept, so a relaunch before
// it is set starts again from the tap. Timed moments are checked a little before and a little
// after they are due.
class TutorialTest : public ProgressFixture {
 protected:
  static constexpr glm::vec2 kOnTower{270.f, 480.f};

  void NewPlayer(const std::string& remoteConfig = "") {
    LaunchMap({.tutoShown = false, .remoteConfig = remoteConfig});
    ASSERT_NE(Tutorial(), nullptr);
  }
  // Game seconds since the first tap.
  double Since(double tapTime) const { return engine::Time::timeAsDouble() - tapTime; }
  // Taps the tower and plays the hints through to the turret-screen step.
  void PlayHints() {
    session->Tap(kOnTower);
    // The pointer is tested first, because Tutorial() gives null once the tutorial has ended. The
    // limit of 17 s leaves one second beyond the 16 s the hints take.
    ASSERT_TRUE(RunUntil([] { return Tutorial() && Tutorial()->step() == Step::TurretScreen; }, 17.0));
  }
  static std::vector<std::string> Hints() {
    std::vector<std::string> shown;
    // The result keeps this fixed order and holds every open hint, so comparing it also shows that
    // no other hint is up.
    for (const char* hint : {"tuto_tap", "tuto_rotate", "tuto_pinch"})
      if (IsOpen(hint)) shown.push_back(hint);
    return shown;
  }
};

TEST_F(TutorialTest, ANewPlayerIsGuidedFromTheFirstTapToTheLeaderboard) {
  NewPlayer();
  EXPECT_EQ(Hints(), std::vector<std::string>{"tuto_tap"});
  EXPECT_FALSE(Shown("turret_screen"));
  EXPECT_FALSE(Shown("leaderboard"));

  session->Tap(kOnTower);
  // Read after the tap has been played, so the moments below count from here. The few frames of
  // the tap have to fit in the 0.05 s margin.
  const double tap = engine::Time::timeAsDouble();
  EXPECT_TRUE(Hints().empty()) << "the first tap takes the tap hint away";

  // The timed hints, each checked just before and just after its moment.
  struct Moment {
    double at;
    std::vector<std::string> before, after;
  };
  // The turn hint is up from 2 s to 7 s and the pinch hint from 12 s to 16 s, with nothing shown
  // between them. The first row is looked at 1.95 s and 2.05 s after the tap.
  for (const Moment& m : {Moment{2.0, {}, {"tuto_rotate"}}, Moment{7.0, {"tuto_rotate"}, {}},
                          Moment{12.0, {}, {"tuto_pinch"}}, Moment{16.0, {"tuto_pinch"}, {}}}) {
    SCOPED_TRACE(m.at);
    ASSERT_TRUE(RunUntil([&] { return Since(tap) >= m.at - 0.05; }, 17.0));
    EXPECT_EQ(Hints(), m.before);
    EXPECT_FALSE(Shown("turret_screen"));
    ASSERT_TRUE(RunUntil([&] { return Since(tap) >= m.at + 0.05; }, 1.0));
    EXPECT_EQ(Hints(), m.after);
  }
  EXPECT_TRUE(Shown("turret_screen")) << "16 s after the tap the turret-screen button appears";
  EXPECT_TRUE(IsOpen("tuto_turret_hand"));

  Press("turret_screen");
  EXPECT_FALSE(IsOpen("tuto_turret_hand"));
  Press("turret_screen_close");
  // 1.9 s and then 2.1 s after the close stand on either side of the two-second wait.
  Advance(1.9);
  EXPECT_FALSE(Shown("leaderboard"));
  Advance(0.2);
  EXPECT_TRUE(Shown("leaderboard")) << "2 s after the screen closes";
  EXPECT_TRUE(IsOpen("tuto_leaderboard_hand"));
  EXPECT_FALSE(ButtonNamed("leaderboard_black_panel").interactable) << "the panel stays until a rival is watched";

  Press("leaderboard");
  EXPECT_TRUE(IsOpen("leaderboard_panel"));
  EXPECT_FALSE(IsOpen("tuto_leaderboard_hand"));
  Advance(1.6);
  EXPECT_TRUE(IsOpen("tuto_watch_hand"));
  // Opening the leaderboard does not finish the tutorial. The flag changes only with the watch
  // press below.
  EXPECT_FALSE(Global().IsTutoShown);

  Press("watch_0");
  EXPECT_TRUE(Global().IsTutoShown);
  // The flag is set at the press, and the object is looked for one frame later, when its removal
  // has gone through.
  session->Frames(1);
  EXPECT_EQ(Tutorial(), nullptr);
}

TEST_F(TutorialTest, WithoutTheLeaderboardItEndsTwoSecondsAfterTheTurretScreen) {
  NewPlayer(R"({"Show_Leaderboard":"false"})");
  PlayHints();
  Press("turret_screen");
  Press("turret_screen_close");
  Advance(1.9);
  // Still there at 1.9 s, so the end at 2.1 s comes from the delay and not from closing the
  // screen.
  ASSERT_NE(Tutorial(), nullptr);
  Advance(0.2);
  EXPECT_EQ(Tutorial(), nullptr);
  EXPECT_TRUE(Global().IsTutoShown);
  EXPECT_FALSE(Shown("leaderboard"));
  EXPECT_TRUE(Shown("turret_screen"));
}

TEST_F(TutorialTest, ARelaunchMidTutorialStartsItAgainFromTheFirstTap) {
  NewPlayer();
  PlayHints();
  ASSERT_TRUE(Shown("turret_screen"));
  // The relaunch happens in the turret-screen step, after all the hints have been seen, yet the
  // step itself is not restored.
  Relaunch();
  session->Frames(1);
  ASSERT_NE(Tutorial(), nullptr);
  EXPECT_EQ(Tutorial()->step(), Step::WaitingForTap);
  EXPECT_EQ(Hints(), std::vector<std::string>{"tuto_tap"});
  EXPECT_FALSE(Shown("turret_screen")) << "the saved flag is still unset";
  PlayHints();
  EXPECT_TRUE(Shown("turret_screen"));
}

TEST_F(TutorialTest, APlayerWhoFinishedItSeesNothing) {
  LaunchMap({.tutoShown = true});
  EXPECT_EQ(Tutorial(), nullptr);
  EXPECT_TRUE(Hints().empty());
  session->Tap(kOnTower);
  // Longer than the 16 s of hints, so a tutorial started by this tap would have shown itself by
  // now.
  Advance(17.0);
  EXPECT_TRUE(Hints().empty());
  EXPECT_FALSE(IsOpen("tuto_turret_hand"));
}

TEST_F(TutorialTest, OtherFlowsEndItForGood) {
  struct Ender {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing. It lets events with
    // different arguments share one table.
    void (*raise)();
  };
  for (const Ender& e : {Ender{"OnDestroyTuto", [] { game::EventManager::OnDestroyTuto.Raise(); }},
                         Ender{"OnApologized", [] { game::EventManager::OnApologized.Raise(12.f); }},
                         Ender{"OnWatchPlayerButtonClick", [] { game::EventManager::OnWatchPlayerButtonClick.Raise(); }}}) {
    SCOPED_TRACE(e.name);
    NewPlayer();
    e.raise();
    // Each event marks the tutorial as done and the frame lets the object go before it is looked
    // for.
    session->Frames(1);
    EXPECT_EQ(Tutorial(), nullptr);
    EXPECT_TRUE(Global().IsTutoShown);
    Quit();
  }
}

TEST_F(TutorialTest, ItsDelaysStandStillWhileTheGameIsFrozen) {
  NewPlayer();
  session->Tap(kOnTower);
  Advance(1.0);
  engine::Time::SetTimeScale(0.f);
  // If these five seconds counted, six would have passed since the tap and the turn hint, due at 2
  // s, would be up.
  Advance(5.0);
  EXPECT_TRUE(Hints().empty()) << "the turn hint waits for game time";
  engine::Time::SetTimeScale(1.f);
  // 1.0 s before the freeze and 1.1 s after it make 2.1 s of game time, just past the hint's
  // moment. The wait therefore goes on from where it stopped and does not start over.
  Advance(1.1);
  EXPECT_EQ(Hints(), std::vector<std::string>{"tuto_rotate"});
}

}  // namespace
}  // namespace test
