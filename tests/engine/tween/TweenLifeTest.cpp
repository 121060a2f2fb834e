// A tween's life: start, delay, ease, completion, kill, pause, time scales, dead handles.
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"

using namespace engine;
using engine::testing::TweenFixture;

namespace {

// Follows single tweens through their life, from start and delay to completion or kill, and checks
// what a handle reports at each stage. The tests make a tween through Tweens, let the fixture step
// whole frames of 0.125 s, then read the target. Because those steps are exact in binary, many end
// values can be compared with plain equality. One test swaps in a manager of its own and has to
// update it by hand.
class TweenLifeTest : public TweenFixture {};

TEST_F(TweenLifeTest, MoveLandsExactlyOnTargetAndCallsOnCompleteOnce) {
  auto& o = Object();
  int completed = 0;
  Tween t = Tweens::Move(o.transform(), {10, 0, 0}, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  Seconds(0.5);
  EXPECT_FLOAT_EQ(o.transform().position().x, 5.f);
  EXPECT_TRUE(t.IsPlaying());
  Seconds(0.5);
  EXPECT_EQ(o.transform().position(), glm::vec3(10, 0, 0));
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(t.IsActive());
  // Running on past the end shows that the completion call is not repeated and that the tween has
  // left the manager.
  Seconds(1);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenLifeTest, DefaultEaseIsOutQuad) {
  auto& o = Object();
  Tweens::MoveX(o.transform(), 1.f, 1.f);
  Seconds(0.5);
  // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75.
  EXPECT_FLOAT_EQ(o.transform().position().x, 0.75f);
}

TEST_F(TweenLifeTest, DelayHoldsTheTweenAndItStartsFromWhereTheTargetIsThen) {
  auto& o = Object();
  Tweens::MoveX(o.transform(), 10.f, 1.f).SetDelay(0.5f).SetEase(Ease::Linear);
  Seconds(0.25);
  EXPECT_EQ(o.transform().position().x, 0.f);
  o.transform().SetPosition({2, 0, 0});  // moved by someone else during the delay
  Seconds(0.75);                         // 0.5 s into the tween
  // The start is read when the delay ends, not when the tween is made: 2 + (10 - 2) * 0.5 = 6.
  // Starting from the old 0 would give 5.
  EXPECT_FLOAT_EQ(o.transform().position().x, 6.f);
  Seconds(0.5);
  EXPECT_FLOAT_EQ(o.transform().position().x, 10.f);
}

TEST_F(TweenLifeTest, SpeedBasedDurationFollowsTheDistance) {
  auto& o = Object();
  o.transform().SetPosition({0, 1, 0});
  int arrived = 0;
  // With SetSpeedBased the last number is units per second, so 10 units at 5 a second take 2 s.
  // The distance depends on where the target starts.
  Tween t = Tweens::Move(o.transform(), {10, 1, 0}, 5.f).SetSpeedBased().SetEase(Ease::Linear).OnComplete([&] {
    ++arrived;
  });
  Seconds(1);
  EXPECT_FLOAT_EQ(t.Duration(), 2.f);
  EXPECT_FLOAT_EQ(o.transform().position().x, 5.f);
  Seconds(1);
  EXPECT_EQ(arrived, 1);
  EXPECT_EQ(o.transform().position(), glm::vec3(10, 1, 0));
}

TEST_F(TweenLifeTest, SpeedBasedMoveToWhereItIsEndsAtItsFirstStep) {
  auto& o = Object();
  int arrived = 0;
  // No distance means no time, so the tween has to finish at its first step and still make its
  // call.
  Tweens::Move(o.transform(), {0, 0, 0}, 10.f).SetSpeedBased().OnComplete([&] { ++arrived; });
  Seconds(kStep);
  EXPECT_EQ(arrived, 1);
}

TEST_F(TweenLifeTest, RelativeTargetIsAnOffsetFromTheStart) {
  auto& o = Object();
  o.transform().SetPosition({1, 2, 3});
  Tweens::MoveY(o.transform(), 0.5f, 1.f).SetRelative();
  Seconds(1);
  // Only y is driven: 2 + 0.5 = 2.5, while x and z keep their values.
  EXPECT_EQ(o.transform().position(), glm::vec3(1, 2.5f, 3));
}

TEST_F(TweenLifeTest, ScaledTweensStandStillAtTimeScaleZeroAndUnscaledOnesRun) {
  auto& scaled = Object("scaled");
  auto& unscaled = Object("unscaled");
  Tweens::Scale(scaled.transform(), 2.f, 1.f).SetEase(Ease::Linear);
  Tweens::Scale(unscaled.transform(), 2.f, 1.f).SetEase(Ease::Linear).SetUpdate(true);
  Time::SetTimeScale(0);
  Seconds(0.5);
  EXPECT_EQ(scaled.transform().localScale(), glm::vec3(1));
  EXPECT_FLOAT_EQ(unscaled.transform().localScale().x, 1.5f);
  // Both have had 0.5 s of real time, but the scaled one begins to move only now and so ends up
  // half a second behind.
  Time::SetTimeScale(1);
  Seconds(0.5);
  EXPECT_FLOAT_EQ(scaled.transform().localScale().x, 1.5f);
  EXPECT_FLOAT_EQ(unscaled.transform().localScale().x, 2.f);
}

TEST_F(TweenLifeTest, OwnTimeScaleFreezesAndResumesATween) {
  float value = 0;
  Tween t = Tweens::Value(10.f, 0.f, 10.f, [&](float v) { value = v; }).SetEase(Ease::Linear);
  Seconds(1);
  EXPECT_FLOAT_EQ(value, 9.f);
  // A time scale of 0 stops progress but leaves the tween playing, unlike Pause, after which
  // IsPlaying is false.
  t.SetTimeScale(0);
  Seconds(2);
  EXPECT_FLOAT_EQ(value, 9.f);
  EXPECT_TRUE(t.IsPlaying());  // frozen, not paused
  t.SetTimeScale(1);
  Seconds(1);
  EXPECT_FLOAT_EQ(value, 8.f);
}

TEST_F(TweenLifeTest, PauseAndPlay) {
  float value = 0;
  Tween t = Tweens::Value(0.f, 1.f, 1.f, [&](float v) { value = v; }).SetEase(Ease::Linear);
  Seconds(0.25);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_TRUE(t.IsActive());
  Seconds(1);
  EXPECT_FLOAT_EQ(value, 0.25f);
  t.Play();
  // The second spent paused must not count: 0.25 s before and 0.25 s after give 0.5.
  Seconds(0.25);
  EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenLifeTest, KillStopsWhereItIsWithoutCompletion) {
  auto& o = Object();
  int completed = 0;
  Tween t = Tweens::MoveX(o.transform(), 10.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  Seconds(0.5);
  t.Kill();
  Seconds(1);
  EXPECT_FLOAT_EQ(o.transform().position().x, 5.f);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(t.IsActive());
}

// Each incremental loop adds another 10, so the end of the third is 30, not the 10 passed as the
// target.
TEST_F(TweenLifeTest, KillWithCompleteJumpsToTheEndOfTheLastLoop) {
  auto& o = Object();
  int completed = 0;
  Tween t = Tweens::MoveX(o.transform(), 10.f, 1.f).SetLoops(3, LoopType::Incremental).OnComplete([&] { ++completed; });
  Seconds(0.5);
  t.Kill(true);
  EXPECT_FLOAT_EQ(o.transform().position().x, 30.f);
  EXPECT_EQ(completed, 1);
  t.Kill(true);  // dead: nothing more
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenLifeTest, CompleteDuringTheDelayStillReachesTheTarget) {
  auto& o = Object();
  o.transform().SetPosition({1, 0, 0});
  Tween t = Tweens::MoveX(o.transform(), 4.f, 1.f).SetDelay(5.f);
  // The tween has not started yet, so Complete must take it through its start as well before it
  // can set the end value.
  t.Complete();
  EXPECT_FLOAT_EQ(o.transform().position().x, 4.f);
  EXPECT_FALSE(t.IsActive());
}

// Endless loops have no last value to jump to. Complete leaves the tween running, and Kill(true)
// ends it without the completion call.
TEST_F(TweenLifeTest, EndlessLoopsCannotBeCompletedOnlyKilled) {
  int completed = 0;
  Tween t = Tweens::Value(0.f, 1.f, 1.f, [](float) {}).SetLoops(-1).OnComplete([&] { ++completed; });
  t.Complete();
  EXPECT_TRUE(t.IsActive());
  t.Kill(true);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(completed, 0);
}

TEST_F(TweenLifeTest, DeadHandleDoesNotReachTheTweenThatReusesItsSlot) {
  TweenManager small(1);  // one chunk: slots are reused quickly
  // New tweens go to the current manager, so from here on they are made in the small one.
  TweenManager::SetCurrent(&small);
  Tween old = Tweens::Value(0.f, 1.f, 0.1f, [](float) {});
  for (int i = 0; i < 2; ++i) {
    engine.Frame(kStep);
    // The engine's frame runs only its own manager. Two steps of 0.125 s are more than the 0.1 s
    // the tween needs to end.
    small.Update(static_cast<float>(kStep), static_cast<float>(kStep));
  }
  ASSERT_FALSE(old.IsActive());
  std::vector<Tween> fresh;
  // These overfill the 256 slots of one chunk, which makes the manager grow to 512. They last 10
  // s, so none ends by itself during the checks.
  for (int i = 0; i < 300; ++i) fresh.push_back(Tweens::Value(0.f, 1.f, 10.f, [](float) {}));
  old.Kill();
  // Setters on a dead handle must do nothing; if one reached a new tween, it would change that
  // tween's ease, loops and call.
  old.SetEase(Ease::InBack).SetLoops(3).OnComplete([] { FAIL() << "callback on a dead handle"; });
  for (const Tween& t : fresh) EXPECT_TRUE(t.IsActive());
  EXPECT_EQ(small.activeCount(), 300u);
  EXPECT_EQ(small.capacity(), 512u);  // grew by one chunk for the 300
  // The small manager goes out of scope with this test, so the engine's is made current again
  // first.
  TweenManager::SetCurrent(&engine.tweens());
}

TEST_F(TweenLifeTest, DefaultHandleIsInertAndReadsInactive) {
  Tween none;
  none.Kill(true);
  none.Complete();
  // Setters can be chained even on a handle that never had a tween.
  none.SetEase(Ease::Linear).SetDelay(1).SetTimeScale(2);
  EXPECT_FALSE(none.IsActive());
  EXPECT_FALSE(none.IsPlaying());
}

TEST_F(TweenLifeTest, OnCompleteCanChainTheNextTweenOfTheSameTarget) {
  // A pop: up to 1.1, then back to 1, one after the other.
  auto& label = Object();
  // The callback adds a tween while the manager is stepping. The new one must not use up time in
  // that same frame: the scale still reads 1.1 at 0.25 s and 1.05 one frame later.
  Tweens::Scale(label.transform(), 1.1f, 0.25f).SetEase(Ease::Linear).OnComplete([&] {
    Tweens::Scale(label.transform(), 1.f, 0.25f).SetEase(Ease::Linear);
  });
  Seconds(0.25);
  EXPECT_FLOAT_EQ(label.transform().localScale().x, 1.1f);
  Seconds(0.125);
  EXPECT_FLOAT_EQ(label.transform().localScale().x, 1.05f);
  Seconds(0.125);
  EXPECT_FLOAT_EQ(label.transform().localScale().x, 1.f);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenLifeTest, CallbackThatKillsItsOwnTweenEndsItQuietly) {
  int updates = 0;
  // The handle is declared before the tween is made, because the callback captures it by reference
  // and needs the assigned value when it runs.
  Tween t;
  t = Tweens::Value(0.f, 1.f, 1.f, [](float) {}).OnUpdate([&] {
    ++updates;
    t.Kill();
  });
  Seconds(1);
  // The second covers eight frames, but the kill in the first update must prevent the other seven.
  EXPECT_EQ(updates, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenLifeTest, BadArgumentsAreLoggedAndReadSanely) {
  LogCapture log;
  auto& o = Object();
  int completed = 0;
  // A negative duration and a delay that is not a number are both read as zero, so one frame is
  // enough to finish.
  Tweens::MoveX(o.transform(), 3.f, -1.f).SetDelay(std::nanf("")).OnComplete([&] { ++completed; });
  Seconds(kStep);
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(o.transform().position().x, 3.f);
  EXPECT_TRUE(log.Contains("duration"));
  EXPECT_TRUE(log.Contains("delay"));
  // An endless tween that takes no time would spin in place forever: it plays once.
  Tweens::MoveX(o.transform(), 5.f, 0.f).SetLoops(-1);
  Seconds(kStep);
  EXPECT_FLOAT_EQ(o.transform().position().x, 5.f);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenLifeTest, ColourAndVectorTweensGoThroughGetterAndSetter) {
  glm::vec4 colour(1, 1, 1, 1);
  Tweens::To<glm::vec4>([&] { return colour; }, [&](glm::vec4 c) { colour = c; }, glm::vec4(0, 0, 1, 0), 1.f)
      .SetEase(Ease::Linear);
  float alpha = 1.f;
  Tweens::Fade([&] { return alpha; }, [&](float a) { alpha = a; }, 0.f, 1.f).SetEase(Ease::Linear);
  Seconds(0.5);
  // Each channel is eased by itself: red, green and alpha go half way from 1 to 0, while blue
  // already has its target value.
  EXPECT_EQ(colour, glm::vec4(0.5f, 0.5f, 1, 0.5f));
  EXPECT_FLOAT_EQ(alpha, 0.5f);
}

TEST_F(TweenLifeTest, JumpHopsOnTheWayAndLandsOnTarget) {
  auto& cube = Object();
  cube.transform().SetPosition({1, 0, 0});
  // One hop, one unit high, over half a second. The hop is added to the straight way between the
  // two points, so x is half way, at 1.375, when y is at its top.
  Tweens::Jump(cube.transform(), {1.75f, 0, -1.5f}, 1.f, 1, 0.5f).SetEase(Ease::Linear);
  Seconds(0.25);
  EXPECT_NEAR(cube.transform().position().y, 1.f, 1e-5f);  // top of the hop half way
  EXPECT_NEAR(cube.transform().position().x, 1.375f, 1e-5f);
  Seconds(0.25);
  EXPECT_EQ(cube.transform().position(), glm::vec3(1.75f, 0, -1.5f));
}

TEST_F(TweenLifeTest, TweenMadeInAFrameMovesInThatFramesTweenStep) {
  // Made between frames: the next frame's step moves it by that frame's time.
  float value = 0;
  Tweens::Value(0.f, 1.f, 1.f, [&](float v) { value = v; }).SetEase(Ease::Linear);
  engine.Frame(kStep);
  EXPECT_FLOAT_EQ(value, 0.125f);
}

}  // namespace
