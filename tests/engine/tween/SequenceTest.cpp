// Sequences: tweens and calls on one timeline, looping as a whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"

using namespace engine;
using engine::testing::TweenFixture;

namespace {

// Checks that a sequence plays tweens, pauses and calls on one shared timeline and then acts as a
// single tween: it loops, completes, is killed and takes its clock as a whole. Each test builds a
// sequence on an object of the fixture's scene, steps the engine by 0.125 s frames, and reads the
// transform or a captured variable at chosen moments.
class SequenceTest : public TweenFixture {};

TEST_F(SequenceTest, AppendPlaysInTurnJoinTogetherCallbacksInOrder) {
  auto& o = Object();
  std::vector<std::string> journal;
  // Append starts at the end of what is there and Join starts with the last appended tween. MoveX
  // therefore runs from 0 to 1 s, Scale from 0 to 0.5 s, the call comes at 1 s, and MoveY runs
  // from 1 to 2 s.
  Tweens::NewSequence(&o)
      .Append(Tweens::MoveX(o.transform(), 1.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { journal.push_back("x"); }))
      .Join(Tweens::Scale(o.transform(), 2.f, 0.5f).SetEase(Ease::Linear))
      .AppendCallback([&] { journal.push_back("call"); })
      .Append(Tweens::MoveY(o.transform(), 1.f, 1.f).SetEase(Ease::Linear))
      .OnComplete([&] { journal.push_back("done"); });
  Seconds(0.5);
  EXPECT_FLOAT_EQ(o.transform().position().x, 0.5f);
  EXPECT_FLOAT_EQ(o.transform().localScale().x, 2.f);
  EXPECT_EQ(o.transform().position().y, 0.f);
  Seconds(1);
  EXPECT_EQ(o.transform().position(), glm::vec3(1, 0.5f, 0));
  Seconds(0.5);
  EXPECT_EQ(o.transform().position(), glm::vec3(1, 1, 0));
  EXPECT_EQ(journal, (std::vector<std::string>{"x", "call", "done"}));
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(SequenceTest, EveryTweenIsAtItsEndWhenTheCallAfterItRuns) {
  // Spans whose sum rounds a hair short in float: the last tween still lands exactly.
  auto& o = Object();
  float radius = 3.f;
  float seen = -1.f;
  Tweens::NewSequence(&o)
      .Append(Tweens::MoveX(o.transform(), 1.f, 0.35f))
      .Append(Tweens::MoveY(o.transform(), 1.f, 0.75f))
      .Append(Tweens::To<float>([&] { return radius; }, [&](float v) { radius = v; }, 0.f, 1.f, &o)
                  .SetEase(Ease::Linear))
      .AppendCallback([&] { seen = radius; });
  // The spans add up to 2.1 s. 2.2 s is rounded to 18 frames, or 2.25 s, so the end is passed.
  Seconds(2.2);
  // The call must see the exact end value, not one a rounding error short of it.
  EXPECT_EQ(seen, 0.f);
  EXPECT_EQ(radius, 0.f);
}

TEST_F(SequenceTest, IdleAnimationLoopsFromItsFirstValuesUntilStopped) {
  // Scale 1 -> 1.24 -> 1 (1 s each) while the height goes 15 -> 75 -> 15, then a pause.
  auto& holder = Object();
  holder.transform().SetLocalPosition({0, 15, 0});
  int passes = 0;
  Tweens::NewSequence(&holder)
      .Append(Tweens::Scale(holder.transform(), 1.24f, 1.f).SetEase(Ease::Linear))
      .Append(Tweens::Scale(holder.transform(), 1.f, 1.f).SetEase(Ease::Linear))
      .Insert(0, Tweens::LocalMoveY(holder.transform(), 75.f, 1.f).SetEase(Ease::Linear))
      .Insert(1, Tweens::LocalMoveY(holder.transform(), 15.f, 1.f).SetEase(Ease::Linear))
      .AppendInterval(1.f)
      .AppendCallback([&] { ++passes; })
      .SetLoops(-1);
  // Half way up: 1 + 0.24 / 2 = 1.12, and 15 + 60 / 2 = 45.
  Seconds(0.5);
  EXPECT_FLOAT_EQ(holder.transform().localScale().x, 1.12f);
  EXPECT_FLOAT_EQ(holder.transform().localPosition().y, 45.f);
  Seconds(2);  // in the pause
  EXPECT_FLOAT_EQ(holder.transform().localScale().x, 1.f);
  EXPECT_FLOAT_EQ(holder.transform().localPosition().y, 15.f);
  Seconds(1);  // 3.5 s: half way through the second pass
  // A pass takes 3 s with its pause, so the call has run once, at 3 s.
  EXPECT_EQ(passes, 1);
  EXPECT_FLOAT_EQ(holder.transform().localScale().x, 1.12f);
  EXPECT_FLOAT_EQ(holder.transform().localPosition().y, 45.f);
  Seconds(6);  // 9.5 s
  EXPECT_EQ(passes, 3);
  // The sequence counts as one, although four nested tweens move the same object.
  EXPECT_EQ(tweens.KillTweensOf(holder), 1);
  EXPECT_EQ(tweens.activeCount(), 0u);  // the nested tweens end with their sequence
}

TEST_F(SequenceTest, UnscaledSequencePlaysWhileTheGameIsFrozen) {
  auto& o = Object();
  // The flag is set on the sequence alone, and the nested tween follows the sequence's clock.
  Tweens::NewSequence(&o).Append(Tweens::Scale(o.transform(), 0.f, 0.5f).SetEase(Ease::Linear)).SetUpdate(true);
  Time::SetTimeScale(0);
  Seconds(0.25);
  EXPECT_FLOAT_EQ(o.transform().localScale().x, 0.5f);
  // The scale is set through Time and not through the fixture's engine, so it is put back here.
  Time::SetTimeScale(1);
}

TEST_F(SequenceTest, NestedTweensCannotBeDrivenOnTheirOwn) {
  LogCapture log;
  auto& o = Object();
  Tween inner = Tweens::MoveX(o.transform(), 1.f, 1.f);
  Sequence s = Tweens::NewSequence().Append(inner);
  // The sequence owns the inner tween's time, so a Kill through the inner handle is refused and
  // logged. Killing the sequence does end it.
  inner.Kill();
  EXPECT_TRUE(inner.IsActive());
  EXPECT_TRUE(log.Contains("sequence"));
  s.Kill();
  EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, CompleteRunsTheRestAndEveryCallback) {
  auto& o = Object();
  int calls = 0;
  Sequence s = Tweens::NewSequence(&o)
                   .Append(Tweens::MoveX(o.transform(), 2.f, 1.f))
                   .AppendCallback([&] { ++calls; })
                   .Append(Tweens::MoveY(o.transform(), 3.f, 1.f));
  Seconds(0.25);
  // A quarter of the way into the first move, Complete still has to finish that move, run the call
  // and play the whole second move.
  s.Complete();
  EXPECT_EQ(o.transform().position(), glm::vec3(2, 3, 0));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(s.IsActive());
}

}  // namespace
