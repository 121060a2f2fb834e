// Loops: restart, yoyo, incremental, endless; per-loop callbacks; endless spins.
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/math/Mathf.h"

using namespace engine;
using engine::testing::SameRotation;
using engine::testing::TweenFixture;

namespace {

// Checks how a tween repeats: where each loop type stands at a given moment, how often the
// per-loop and completion calls run, and how rotations add up over many turns. A table covers the
// loop types with one linear tween from 0 to 1, and the other tests take one special case each.
// Rotations are compared without regard to the quaternion's sign, since both signs are the same
// turn.
class TweenLoopTest : public TweenFixture {};

// One moment in the life of a looping tween. Yoyo at 1.25 s is a quarter into the way back, so
// 0.75; incremental at 20.25 s has 20 whole loops behind it, so 20.25. A loop count of -1 never
// ends.
struct LoopCase {
  const char* name;
  LoopType type;
  int loops;
  double at;        // seconds after the start (each loop: 0 -> 1 in 1 s, linear)
  float expected;   // value then
  int stepsSoFar;   // OnStepComplete calls by then
  bool stillActive;
};

TEST_F(TweenLoopTest, LoopTypesTable) {
  const LoopCase cases[] = {
      {"restart mid second loop", LoopType::Restart, 3, 1.5, 0.5f, 1, true},
      {"restart at its end", LoopType::Restart, 3, 3.0, 1.f, 3, false},
      {"yoyo on the way back", LoopType::Yoyo, 2, 1.25, 0.75f, 1, true},
      {"yoyo ends at the start", LoopType::Yoyo, 2, 2.0, 0.f, 2, false},
      {"yoyo odd count ends at the end", LoopType::Yoyo, 3, 3.0, 1.f, 3, false},
      {"incremental carries on", LoopType::Incremental, 3, 1.5, 1.5f, 1, true},
      {"incremental end", LoopType::Incremental, 3, 3.0, 3.f, 3, false},
      {"endless restart", LoopType::Restart, -1, 10.5, 0.5f, 10, true},
      {"endless yoyo", LoopType::Yoyo, -1, 11.25, 0.75f, 11, true},
      {"endless incremental", LoopType::Incremental, -1, 20.25, 20.25f, 20, true},
  };
  for (const auto& c : cases) {
    // Starts outside the values the tween can give, so a setter that never ran can't pass for the
    // expected 0.
    float value = -1;
    int steps = 0, completes = 0;
    Tween t = Tweens::Value(0.f, 1.f, 1.f, [&](float v) { value = v; })
                  .SetEase(Ease::Linear)
                  .SetLoops(c.loops, c.type)
                  .OnStepComplete([&] { ++steps; })
                  .OnComplete([&] { ++completes; });
    Seconds(c.at);
    EXPECT_FLOAT_EQ(value, c.expected) << c.name;
    EXPECT_EQ(steps, c.stepsSoFar) << c.name;
    EXPECT_EQ(t.IsActive(), c.stillActive) << c.name;
    EXPECT_EQ(completes, c.stillActive ? 0 : 1) << c.name;
    // Endless rows are still running here and their callbacks hold references to this pass's
    // variables, so the tween has to end before those go away.
    t.Kill();
  }
}

TEST_F(TweenLoopTest, PulseOfSixLoopsBackAndForthEndsAtRest) {
  auto& button = Object();
  // Six loops of 0.5 s take 3 s. An even yoyo count ends where it began, here at scale 1.
  Tweens::Scale(button.transform(), 1.2f, 0.5f).SetLoops(6, LoopType::Yoyo);
  Seconds(0.5);
  EXPECT_FLOAT_EQ(button.transform().localScale().x, 1.2f);
  Seconds(2.5);
  EXPECT_EQ(button.transform().localScale(), glm::vec3(1));
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenLoopTest, EaseRunsBackwardsOnYoyoReturn) {
  float value = 0;
  Tweens::Value(0.f, 1.f, 1.f, [&](float v) { value = v; }).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
  Seconds(1.25);  // a quarter into the way back = the value three quarters of the way out
  // The way back replays the same curve: 0.75 * 0.75 = 0.5625. Easing the return afresh would give
  // 1 - 0.0625 = 0.9375.
  EXPECT_FLOAT_EQ(value, 0.5625f);
}

TEST_F(TweenLoopTest, ManyShortLoopsInOneFrameEachReportTheirStep) {
  int steps = 0;
  Tweens::Value(0.f, 1.f, 0.01f, [](float) {}).SetLoops(20).OnStepComplete([&] { ++steps; });
  Seconds(kStep);  // 12.5 loops
  // One 0.125 s frame holds 12.5 loops of 0.01 s, and each whole one must be reported. The next
  // frame would reach 25, but the count stops at 20.
  EXPECT_EQ(steps, 12);
  Seconds(kStep);
  EXPECT_EQ(steps, 20);
}

TEST_F(TweenLoopTest, SpeedBasedIncrementalYawSpinsForever) {
  // An endless turn about the local vertical axis at 70 degrees a second: a one-degree
  // turn, speed-based, looped incrementally.
  auto& holder = Object();
  // One degree at 70 a second makes a loop of 1/70 s, so a frame passes 8.75 loops. The part left
  // over must carry on into the next frame, or the spin would lag.
  Tweens::LocalRotate(holder.transform(), {0, -1, 0}, 70.f).SetSpeedBased().SetEase(Ease::Linear).SetLoops(
      -1, LoopType::Incremental);
  Seconds(1);
  EXPECT_TRUE(SameRotation(holder.transform().localRotation(), Euler({0, -70, 0})));
  Seconds(9);
  EXPECT_TRUE(SameRotation(holder.transform().localRotation(), Euler({0, -700, 0})));
  Seconds(600);  // ten minutes on, still turning at the same pace
  // After 42,700 loops the angle must still match, so small errors may not pile up from loop to
  // loop.
  EXPECT_TRUE(SameRotation(holder.transform().localRotation(), Euler({0, -70.f * 610.f, 0})));
  EXPECT_EQ(tweens.activeCount(), 1u);
}

TEST_F(TweenLoopTest, FullTurnBeyond360LoopsIncrementally) {
  auto& o = Object();
  // The shortest way from 0 to 360 degrees is no turn at all, so this mode has to keep the full
  // angle. 2.5 s at 180 degrees a second is 450, which looks like 90.
  Tweens::Rotate(o.transform(), {0, 360, 0}, 2.f, RotateMode::FastBeyond360)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Incremental);
  Seconds(2.5);
  EXPECT_TRUE(SameRotation(o.transform().rotation(), Euler({0, 90, 0})));
}

TEST_F(TweenLoopTest, FastRotationTakesTheShortWay) {
  auto& o = Object();
  // From 350 to 10 the short way is 20 degrees up through 360, not 340 back down.
  o.transform().SetEulerAngles({0, 350, 0});
  Tweens::Rotate(o.transform(), {0, 10, 0}, 1.f).SetEase(Ease::Linear);
  Seconds(0.5);
  EXPECT_TRUE(SameRotation(o.transform().rotation(), Euler({0, 0, 0})));  // through 0, not through 180
  Seconds(0.5);
  EXPECT_TRUE(SameRotation(o.transform().rotation(), Euler({0, 10, 0})));
}

TEST_F(TweenLoopTest, LocalAxisAddTurnsAboutTheObjectsOwnAxes) {
  auto& o = Object();
  o.transform().SetLocalRotation(Euler({90, 0, 0}));
  Tweens::LocalRotate(o.transform(), {0, 0, 90}, 1.f, RotateMode::LocalAxisAdd)
      .SetEase(Ease::Linear)
      .SetLoops(4, LoopType::Incremental);
  Seconds(1);
  // The added turn stands on the right of the product, so it is about the object's own z axis,
  // already tilted by the 90 degrees about x.
  EXPECT_TRUE(SameRotation(o.transform().localRotation(), Euler({90, 0, 0}) * Euler({0, 0, 90})));
  Seconds(3);  // four quarter turns: back where it began
  EXPECT_TRUE(SameRotation(o.transform().localRotation(), Euler({90, 0, 0})));
}

}  // namespace
