// The pool: slots are reused, so a steady stream of short tweens never grows it.
#include <gtest/gtest.h>

#include "TweenFixture.h"

using namespace engine;
using engine::testing::TweenFixture;

namespace {

// Checks how the tween pool behaves under reuse, overflow and creation from inside a callback.
// Tests compare capacity and activeCount around frames of kStep, an eighth of a second.
class TweenPoolTest : public TweenFixture {};

TEST_F(TweenPoolTest, SteadyStreamOfShortTweensReusesTheSameSlots) {
  auto& o = Object();
  const size_t capacity = tweens.capacity();
  int completed = 0;
  for (int frame = 0; frame < 400; ++frame) {
    // A 0.25 s tween lives for two steps, so about 40 are alive at a time although 8000 are made.
    for (int i = 0; i < 20; ++i)
      Tweens::MoveX(o.transform(), static_cast<float>(i), 0.25f).OnComplete([&] { ++completed; });
    engine.Frame(kStep);
  }
  Seconds(0.5);
  EXPECT_EQ(completed, 400 * 20);
  EXPECT_EQ(tweens.capacity(), capacity);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenPoolTest, OverflowGrowsThePoolAndEveryTweenStillRuns) {
  std::vector<float> values(TweenManager::kDefaultCapacity + 100, 0.f);
  // Nothing steps inside this loop, so all the tweens are alive together and exceed the default
  // capacity by 100.
  for (size_t i = 0; i < values.size(); ++i)
    Tweens::Value(0.f, 1.f, 0.5f, [&values, i](float v) { values[i] = v; });
  Seconds(0.5);
  for (float v : values) EXPECT_EQ(v, 1.f);
  EXPECT_GT(tweens.capacity(), TweenManager::kDefaultCapacity);
}

TEST_F(TweenPoolTest, TweensMadeInsideCallbacksWaitForTheNextStep) {
  // -1 lies outside the inner tween's 0..1 range, so even a write of its start value would show.
  float second = -1;
  Tweens::Value(0.f, 1.f, 0.125f, [](float) {}).OnComplete([&] {
    Tweens::Value(0.f, 1.f, 1.f, [&](float v) { second = v; }).SetEase(Ease::Linear);
  });
  engine.Frame(kStep);
  EXPECT_EQ(second, -1.f);  // made during this step: not moved in it
  engine.Frame(kStep);
  EXPECT_FLOAT_EQ(second, 0.125f);
}

}  // namespace
