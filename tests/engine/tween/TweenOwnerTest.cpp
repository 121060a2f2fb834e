// Tweens belong to objects: destroying the object ends them silently, and an object's
// tweens can be stopped together.
#include <gtest/gtest.h>

#include "TweenFixture.h"

using namespace engine;
using engine::testing::TweenFixture;

namespace {

// Exercises the link between a tween and the object that owns it. Each test starts tweens through
// Tweens, advances the fixture's clock with Seconds and then reads handles, callback counters and
// the manager's activeCount. The owner comes from the transform being moved, or from a trailing
// object pointer where the tween drives a plain value. Ending a tween through its owner or its id
// leaves OnComplete uncalled unless completion is asked for.
class TweenOwnerTest : public TweenFixture {};

TEST_F(TweenOwnerTest, DestroyedOwnerEndsItsTweensWithoutCallbacks) {
  auto& bullet = Object("bullet");
  auto& ui = Object("ui");
  int calls = 0;
  Tween move = Tweens::Move(bullet.transform(), {0, 0, 20}, 1.f).OnComplete([&] { ++calls; });
  float fill = 1.f;
  // The getter and setter name no object, so the trailing &ui is what ties this tween to an owner.
  Tween bar = Tweens::Fill([&] { return fill; }, [&](float f) { fill = f; }, 0.f, 1.f, &ui).OnComplete([&] {
    ++calls;
  });
  Seconds(0.25);
  GameObject::Destroy(&bullet);
  GameObject::Destroy(&ui);
  const float fillAtDestroy = fill;
  Seconds(0.125);  // the destroy takes effect at the end of that frame
  int updatesAfter = 0;
  move.OnUpdate([&] { ++updatesAfter; });
  bar.OnUpdate([&] { ++updatesAfter; });
  Seconds(2);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(updatesAfter, 0);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(bar.IsActive());
  // The tween runs from 1 down to 0, so a live one could only lower the value further; the margin
  // absorbs rounding.
  EXPECT_LT(fill, fillAtDestroy + 1e-6f);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenOwnerTest, DestroyedParentEndsTheTweensOfItsChildren) {
  auto& carrier = Object("carrier");
  auto& turret = carrier.CreateChild("turret");
  Tween t = Tweens::LocalMove(turret.transform(), {0, 0, 0}, 1.f);
  // Only the parent is destroyed; the turret's tween has to end through the hierarchy.
  GameObject::Destroy(&carrier);
  Seconds(0.5);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenOwnerTest, KillTweensOfStopsOnlyThatObjectsTweens) {
  auto& a = Object("a");
  auto& b = Object("b");
  int completed = 0;
  Tweens::MoveX(a.transform(), 10.f, 1.f).OnComplete([&] { ++completed; });
  Tweens::Scale(a.transform(), 3.f, 1.f).OnComplete([&] { ++completed; });
  Tweens::Value(0.f, 1.f, 1.f, [](float) {}, &a);
  Tween other = Tweens::MoveX(b.transform(), 10.f, 1.f);
  Seconds(0.25);
  // The count covers the move, the scale and the value tween, which belongs to a only through its
  // owner argument.
  EXPECT_EQ(tweens.KillTweensOf(a.transform()), 3);
  const float x = a.transform().position().x;
  Seconds(1);
  EXPECT_EQ(a.transform().position().x, x);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(other.IsActive());  // completed on its own
  EXPECT_FLOAT_EQ(b.transform().position().x, 10.f);
}

TEST_F(TweenOwnerTest, KillTweensOfWithCompleteJumpsEachToItsEnd) {
  auto& a = Object();
  int completed = 0;
  Tweens::MoveX(a.transform(), 10.f, 1.f).OnComplete([&] { ++completed; });
  Tweens::Scale(a.transform(), 3.f, 1.f).OnComplete([&] { ++completed; });
  Tweens::LocalRotate(a.transform(), {0, -1, 0}, 70.f).SetSpeedBased().SetLoops(-1, LoopType::Incremental);
  Seconds(0.25);
  EXPECT_EQ(tweens.KillTweensOf(a, true), 3);
  EXPECT_FLOAT_EQ(a.transform().position().x, 10.f);
  EXPECT_EQ(a.transform().localScale(), glm::vec3(3));
  EXPECT_EQ(completed, 2);  // the endless spin has no end to call
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenOwnerTest, RestartingAMoveAfterKillingTheOldOneLeavesOneTween) {
  // A pooled bullet: each shot stops what its last flight left running, then flies anew.
  auto& bullet = Object();
  for (int shot = 0; shot < 5; ++shot) {
    tweens.KillTweensOf(bullet.transform());
    bullet.transform().SetPosition({0, 0, 0});
    // Speed based makes 10 a speed: 20 units take 2 s, so a flight is still running when the next
    // shot comes 0.25 s later. Without the kill, five would pile up. Linear easing gives 10 * 0.25
    // = 2.5 at the end.
    Tweens::Move(bullet.transform(), {0, 0, 20}, 10.f).SetSpeedBased().SetEase(Ease::Linear);
    Seconds(0.25);
  }
  EXPECT_EQ(tweens.activeCount(), 1u);
  EXPECT_FLOAT_EQ(bullet.transform().position().z, 2.5f);
}

TEST_F(TweenOwnerTest, KillByIdStopsTheTaggedTweens) {
  float a = 0, b = 0;
  Tweens::Value(0.f, 1.f, 1.f, [&](float v) { a = v; }).SetId(7);
  Tweens::Value(0.f, 1.f, 1.f, [&](float v) { b = v; }).SetId(8);
  EXPECT_EQ(tweens.KillById(7), 1);
  Seconds(1);
  EXPECT_EQ(a, 0.f);
  EXPECT_EQ(b, 1.f);
}

TEST_F(TweenOwnerTest, CompleteCallbackThatDestroysTheOwnerIsSafe) {
  auto& coin = Object();
  int completed = 0;
  Tweens::Scale(coin.transform(), 1.f, 0.25f).OnComplete([&] {
    ++completed;
    GameObject::Destroy(&coin);
    // This move would run until about 1.25 s, so the zero count after 1 s shows that the owner's
    // destruction ended it.
    Tweens::MoveY(coin.transform(), 5.f, 1.f);  // still valid until the end of the frame
  });
  Seconds(1);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

}  // namespace
