// Timed routines: game-time waits, frozen time, and ownership.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/RoutineScheduler.h"

using namespace engine;

namespace {

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.scenes().SetBuild({{"S", nullptr}});
    engine.scenes().LoadScene(0);
    engine.Frame(1.0 / 60);
    object = &engine.scenes().GetActiveScene().CreateObject("owner");
    owner = &object->AddComponent<Component>();
  }
  Engine engine;
  GameObject* object = nullptr;
  Component* owner = nullptr;
};

TEST_F(RoutineTest, ZeroDelayRunsNextFrameNotInsideTheCall) {
  int calls = 0;
  owner->WaitAndAction(0, [&] { ++calls; });
  EXPECT_EQ(calls, 0);
  engine.Frame(1.0 / 60);
  EXPECT_EQ(calls, 1);
  engine.Frames(5);
  EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, WaitsCountScaledTimeAndStandStillAtTimeScaleZero) {
  int calls = 0;
  owner->WaitAndAction(0.5f, [&] { ++calls; });
  Time::SetTimeScale(0);
  engine.Frames(120);
  EXPECT_EQ(calls, 0);
  Time::SetTimeScale(1);
  engine.Frames(29);
  EXPECT_EQ(calls, 0);
  engine.Frames(2);
  EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, RoutineEndsWhenItsObjectIsDeactivatedButInvokeGoesOn) {
  int routine = 0, invoked = 0;
  owner->WaitAndAction(0.1f, [&] { ++routine; });
  owner->InvokeRepeating(0.1f, 0.1f, [&] { ++invoked; });
  object->SetActive(false);
  engine.Frames(31);
  EXPECT_EQ(routine, 0);
  EXPECT_EQ(invoked, 5);
  GameObject::Destroy(object);
  engine.Frames(30);
  EXPECT_EQ(invoked, 5);
}

TEST_F(RoutineTest, RepeatingRoutineKeepsItsPeriod) {
  int passes = 0;
  owner->StartRoutine(10.f, [&] {
    ++passes;
    return 10.f;
  });
  engine.Frames(60 * 35);
  EXPECT_EQ(passes, 3);
}

// A one-time action that starts many more (growing the list it runs from) and stops a
// sibling that is due in the same frame: the new ones wait for the next frame, the stopped
// one never runs, and the action itself runs once.
TEST_F(RoutineTest, AnActionMayStartAndStopOthersWhileItRuns) {
  int first = 0, stopped = 0, chained = 0;
  RoutineId sibling = 0;
  owner->WaitAndAction(0.1f, [&] {
    ++first;
    owner->StopRoutine(sibling);
    for (int i = 0; i < 64; ++i) owner->WaitAndAction(0, [&] { ++chained; });
  });
  sibling = owner->WaitAndAction(0.1f, [&] { ++stopped; });
  for (int frame = 0; frame < 60 && first == 0; ++frame) engine.Frame(1.0 / 60);
  ASSERT_EQ(first, 1);
  EXPECT_EQ(chained, 0);
  engine.Frames(1);
  EXPECT_EQ(chained, 64);
  engine.Frames(30);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(stopped, 0);
  EXPECT_EQ(chained, 64);
}

}  // namespace

// A component kept past the last engine (a tool's config reader, say) must not reach for the
// ended engine's routines when it goes.
TEST(RoutineOwnerTest, AComponentThatOutlivesTheEngineIsDestroyedQuietly) {
  std::unique_ptr<Component> survivor;
  {
    Engine engine;
    survivor = std::make_unique<Component>();
  }
  EXPECT_EQ(RoutineScheduler::Current(), nullptr);
  survivor.reset();
}
