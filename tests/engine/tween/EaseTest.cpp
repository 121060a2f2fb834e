// Easing curves at key points, and the exact ends every tween relies on.
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

// Checks EaseValue, which maps a tween's progress to its eased share. A table of midway values
// pins the shape of the curves within a small tolerance, while the ends are compared exactly, so
// that a finished tween lands on its target.
struct EasePoint {
  Ease ease;
  float t;
  float expected;
};

TEST(EaseTest, CurvesPassTheirKeyPoints) {
  const EasePoint points[] = {
      {Ease::Linear, 0.5f, 0.5f},        {Ease::InQuad, 0.5f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InOutQuad, 0.75f, 0.875f},  {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},    {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InSine, 0.5f, 0.2928932f},  {Ease::OutSine, 0.5f, 0.7071068f}, {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::OutExpo, 0.5f, 0.96875f},   {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InOutBack, 0.5f, 0.5f},     {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::OutElastic, 0.5f, 1.015625f},
  };
  for (const auto& p : points)
    EXPECT_NEAR(EaseValue(p.ease, p.t), p.expected, 1e-4f) << "ease " << static_cast<int>(p.ease) << " at " << p.t;
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
  // This counts through the enum, so it covers just the curves whose values lie from Linear to
  // InOutBounce; one added outside that span would go untested.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    const Ease ease = static_cast<Ease>(e);
    EXPECT_EQ(EaseValue(ease, 0.f), 0.f) << e;
    EXPECT_EQ(EaseValue(ease, 1.f), 1.f) << e;
    EXPECT_EQ(EaseValue(ease, -0.5f), 0.f) << e;  // outside the loop: clamped
    EXPECT_EQ(EaseValue(ease, 1.5f), 1.f) << e;
  }
}

TEST(EaseTest, OutBackOvershootsBeforeSettling) {
  float peak = 0.f;
  // The ends are left out because they are fixed at 0 and 1; the overshoot lies between them.
  for (int i = 1; i < 100; ++i) peak = std::max(peak, EaseValue(Ease::OutBack, i / 100.f));
  EXPECT_GT(peak, 1.05f);
}

}  // namespace
