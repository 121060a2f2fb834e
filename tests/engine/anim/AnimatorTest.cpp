// The animator stand-in: states, events at their moments, triggers, time scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// Checks the animator by playing named states, running the engine in fixed frames and reading back
// the current state, its normalised time and a journal that event callbacks write to. The fixture
// builds a one-scene engine with a looping Idle and a one-shot Shoot that fires at its middle and
// exits to Idle. The engine, animator and journal are shared by the fixture and the callbacks, so
// time moves only when a test steps frames. A test may add states, events and transitions of its
// own before it plays them.
class AnimatorTest : public ::testing::Test {
 protected:
  static constexpr double kStep = 0.125;  // binary-exact frames

  AnimatorTest() {
    engine.scenes().SetBuild({{"S", nullptr}});
    engine.scenes().LoadScene(0);
    // A frame runs after the load request and before the active scene is asked to create the
    // turret.
    engine.Frame(kStep);
    animator = &engine.scenes().GetActiveScene().CreateObject("turret").AddComponent<Animator>();
    animator->AddState("Idle", 1.f, true).AddState("Shoot", 1.f, false).AddExitTransition("Shoot", "Idle");
    // The moment is a share of the state's length, so 0.5 of a 1 s shot is 0.5 s, or four frames.
    animator->AddEvent("Shoot", 0.5f, [this] { journal.push_back("fire"); });
    animator->SetDefaultState("Idle");
    engine.Frame(kStep);  // the animator's first frame
  }
  void Seconds(double s) {
    // Adding 0.5 before the cast rounds to the nearest frame count: 0.375 s gives 3.5, cut to 3
    // frames.
    for (int i = 0, n = static_cast<int>(s / kStep + 0.5); i < n; ++i) engine.Frame(kStep);
  }
  int Count(const std::string& what) const {
    return static_cast<int>(std::count(journal.begin(), journal.end(), what));
  }

  Engine engine;
  // Borrowed from the scene's turret object; the fixture never deletes it.
  Animator* animator = nullptr;
  std::vector<std::string> journal;
};

TEST_F(AnimatorTest, EventFiresAtItsFiringMomentOncePerPlay) {
  animator->Play("Shoot");
  EXPECT_EQ(animator->CurrentState(), "Shoot");
  Seconds(0.375);
  EXPECT_EQ(Count("fire"), 0);
  // The fourth frame lands exactly on 0.5, which shows that reaching the moment is enough to fire
  // it.
  Seconds(0.125);
  EXPECT_EQ(Count("fire"), 1);
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.5f);
  Seconds(0.5);  // the shot ends and goes back to idle
  EXPECT_EQ(Count("fire"), 1);
  EXPECT_EQ(animator->CurrentState(), "Idle");
  animator->Play("Shoot");
  Seconds(1);
  EXPECT_EQ(Count("fire"), 2);
}

TEST_F(AnimatorTest, PlayRestartsAStateThatIsAlreadyPlaying) {
  animator->Play("Shoot");
  Seconds(0.25);
  animator->Play("Shoot");
  // Without the restart the shot would stand at 0.25 + 0.375 = 0.625 by now and would have fired.
  Seconds(0.375);
  EXPECT_EQ(Count("fire"), 0);  // restarted: the moment is 0.5 s after the second Play
  Seconds(0.125);
  EXPECT_EQ(Count("fire"), 1);
}

TEST_F(AnimatorTest, PlayFromANormalisedTimeSkipsEarlierMoments) {
  // Starting at 0.75 leaves 0.25 s of the shot, so the 0.5 s run also covers its end and the exit
  // to Idle.
  animator->Play("Shoot", 0, 0.75f);
  Seconds(0.5);
  EXPECT_EQ(Count("fire"), 0);
}

TEST_F(AnimatorTest, LoopingStateFiresOncePerPassAcrossWraps) {
  animator->AddEvent("Idle", 0.25f, [this] { journal.push_back("tick"); });
  animator->Play("Idle");
  Seconds(3.5);
  EXPECT_EQ(Count("tick"), 4);  // 0.25, 1.25, 2.25, 3.25
  // Normalised time of a looping state keeps counting whole passes: 3.5 means three passes and a
  // half, not 0.5.
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 3.5f);
}

TEST_F(AnimatorTest, SeveralMomentsInOneFrameFireInOrder) {
  animator->AddState("Spin", 0.1f, true);
  // Added out of order on purpose: callbacks must follow their moments, not the order of
  // registration. The 2.5 passes cross 0.2, 0.8, 1.2, 1.8 and 2.2, but stop short of 2.8.
  animator->AddEvent("Spin", 0.8f, [this] { journal.push_back("b"); });
  animator->AddEvent("Spin", 0.2f, [this] { journal.push_back("a"); });
  animator->Play("Spin");
  engine.Frame(0.25);  // two and a half passes
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "a", "b", "a"}));
}

TEST_F(AnimatorTest, EventAtTheStartFiresOnTheFirstFrameOfEachPlay) {
  animator->AddState("Pop", 0.5f, false);
  animator->AddEvent("Pop", 0.f, [this] { journal.push_back("pop"); });
  animator->Play("Pop");
  EXPECT_EQ(Count("pop"), 0);  // not inside Play
  engine.Frame(kStep);
  EXPECT_EQ(Count("pop"), 1);
  // Runs well past the 0.5 s end; a state that does not loop must not pass its start again.
  Seconds(1);
  EXPECT_EQ(Count("pop"), 1);
}

TEST_F(AnimatorTest, FrozenAtTimeScaleZero) {
  animator->Play("Shoot");
  Time::SetTimeScale(0);
  Seconds(2);
  EXPECT_EQ(Count("fire"), 0);
  EXPECT_EQ(animator->normalizedTime(), 0.f);
  Time::SetTimeScale(1);
  // The 2 s spent frozen add nothing, so the shot still needs its full four frames to reach 0.5.
  Seconds(0.5);
  EXPECT_EQ(Count("fire"), 1);
}

TEST_F(AnimatorTest, SpeedScalesTheAnimationsTime) {
  animator->SetSpeed(2);
  animator->Play("Shoot");
  // Two frames of 0.125 s at double speed advance the shot by 0.5, just to its moment.
  Seconds(0.25);
  EXPECT_EQ(Count("fire"), 1);
}

TEST_F(AnimatorTest, TriggersSwitchThroughTransitionsAndAreTakenOnce) {
  animator->AddState("OpenGift", 1.f, false).AddState("Restart", 1.f, false);
  // The arguments are source state, trigger and target state. "Any" as the source matches
  // whichever state is playing.
  animator->AddTransition("Any", "OpenGift", "OpenGift");
  animator->AddTransition("Idle", "OpenRestartUI", "Restart");
  animator->SetTrigger(Animator::StringToHash("OpenGift"));
  engine.Frame(kStep);
  EXPECT_EQ(animator->CurrentState(), "OpenGift");
  // The frame that takes the trigger also advances the new state by its own 0.125 s.
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.125f);
  // Only from Idle: waits, set, until the animator is back in Idle.
  animator->SetTrigger("OpenRestartUI");
  Seconds(0.5);
  EXPECT_EQ(animator->CurrentState(), "OpenGift");
  animator->Play("Idle");
  engine.Frame(kStep);
  EXPECT_EQ(animator->CurrentState(), "Restart");
  animator->Play("Idle");
  Seconds(0.5);
  EXPECT_EQ(animator->CurrentState(), "Idle");  // taken: not set any more
}

TEST_F(AnimatorTest, CallbackThatPlaysAnotherStateEndsTheOldPass) {
  // A 0.125 s frame covers 1.25 passes of this 0.1 s state, so the 0.9 moment lies within the same
  // frame. Switching state at 0.1 must drop the rest of that frame's moments.
  animator->AddState("Burst", 0.1f, true);
  animator->AddEvent("Burst", 0.1f, [this] {
    journal.push_back("first");
    animator->Play("Idle");
  });
  animator->AddEvent("Burst", 0.9f, [this] { journal.push_back("never"); });
  animator->Play("Burst");
  engine.Frame(kStep);
  EXPECT_EQ(journal, (std::vector<std::string>{"first"}));
  EXPECT_EQ(animator->CurrentState(), "Idle");
}

TEST_F(AnimatorTest, UnknownStatesAreLoggedAndLeaveThePlayingOne) {
  LogCapture log;
  animator->Play("Shoot");
  animator->Play("Missing");
  animator->AddEvent("Missing", 0.5f, [] {});
  animator->AddTransition("Missing", "x", "Idle");
  EXPECT_EQ(animator->CurrentState(), "Shoot");
  EXPECT_TRUE(log.Contains("Missing"));
  animator->Play("Shoot", 12);
  EXPECT_TRUE(log.Contains("layer 12"));
}

TEST_F(AnimatorTest, LayersPlayTheirOwnStates) {
  // A state is added without a layer; the layer is chosen when it is played, and the two layers
  // then advance side by side.
  animator->AddState("Blink", 0.5f, true);
  animator->AddEvent("Blink", 0.5f, [this] { journal.push_back("blink"); });
  animator->Play("Blink", 1);
  animator->Play("Shoot", 0);
  Seconds(0.5);
  EXPECT_EQ(animator->CurrentState(1), "Blink");
  EXPECT_EQ(Count("blink"), 1);  // half way through its first 0.5 s pass
  EXPECT_EQ(Count("fire"), 1);
}

}  // namespace
