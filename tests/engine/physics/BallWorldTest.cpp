// Balls on boxes: falling, landing, sliding, bouncing, sleeping, and the touches and entries
// they report, stepped at the game's fixed step.
#include "engine/physics/BallWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::BallWorld;
// Steps a ball world at a fixed 0.02 s and checks where balls end up and which events they raise.
// Most tests go through a helper that puts a floor under the world and gathers the events of every
// step, since a count over a whole run needs more than the last step's list. Balls and boxes are
// named by the ids the world hands out, and the tests match those ids against the events and reuse
// them after removal.
constexpr float kStep = 0.02f;

// A floor whose top is y = 0, and a sensor box above it.
struct Floor {
  explicit Floor(BallWorld::Settings settings = {}) : world(settings) {
    // A box is given by its centre and half sizes: a centre at -0.5 with half height 0.5 puts the
    // top at 0, and the floor reaches 10 out from the origin in x and z.
    floor = world.AddSolid(glm::vec3(0.f, -0.5f, 0.f), glm::vec3(10.f, 0.5f, 10.f));
  }
  // Steps n times and keeps every event.
  void Run(int n) {
    for (int i = 0; i < n; ++i) {
      world.Step(kStep);
      // Copied after every step, because events() is read as the list of the latest step; reading
      // it once after the loop would miss earlier touches.
      events.insert(events.end(), world.events().begin(), world.events().end());
    }
  }
  int Count(BallWorld::EventKind kind) const {
    int n = 0;
    // The comparison yields 0 or 1, so matching events add one.
    for (const auto& e : events) n += e.kind == kind;
    return n;
  }
  BallWorld world;
  // Id returned by AddSolid, compared with the box named in a touch event.
  int floor;
  std::vector<BallWorld::Event> events;
};

TEST(BallWorldTest, DroppedBallLandsOnceRestsOnTheTopAndFallsAsleep) {
  Floor f;
  const uint32_t ball = f.world.Add(0.1f);
  f.world.Launch(ball, glm::vec3(1.f, 2.f, 0.f), glm::vec3(0.f));
  f.Run(150);
  // One touch over 150 steps: lying on the floor does not report again.
  ASSERT_EQ(f.Count(BallWorld::EventKind::Touched), 1);
  EXPECT_EQ(f.events.front().ball, ball);
  EXPECT_EQ(f.events.front().box, f.floor);
  // Position is the ball's centre, so at rest it sits one radius, 0.1, above the top.
  EXPECT_NEAR(f.world.ball(ball).position.y, 0.1f, 1e-3f);
  EXPECT_NEAR(f.world.ball(ball).position.x, 1.f, 1e-6f);
  EXPECT_TRUE(f.world.ball(ball).asleep);
  // A push wakes it and it moves again.
  f.world.SetVelocity(ball, glm::vec3(1.f, 0.f, 0.f));
  f.Run(1);
  EXPECT_FALSE(f.world.ball(ball).asleep);
  EXPECT_GT(f.world.ball(ball).position.x, 1.f);
}

struct SurfaceCase {
  // Also used as the name of the test run.
  const char* name;
  float bounce;
  float friction;
  glm::vec3 throwVelocity;
  bool risesAgain;     // leaves the floor after the first touch
  bool stopsSliding;   // no sideways speed left after two seconds
};

class BallSurfaceTest : public ::testing::TestWithParam<SurfaceCase> {};

TEST_P(BallSurfaceTest, BounceAndFrictionShapeTheLanding) {
  const SurfaceCase& c = GetParam();
  BallWorld::Settings settings;
  settings.bounce = c.bounce;
  settings.friction = c.friction;
  Floor f(settings);
  const uint32_t ball = f.world.Add(0.05f);
  f.world.Launch(ball, glm::vec3(0.f, 1.f, 0.f), c.throwVelocity);
  // Stays 0 if no touch ever comes. Stepping one at a time lets the height be sampled after every
  // step from the first touch on.
  float highestAfterTouch = 0.f;
  for (int i = 0; i < 100; ++i) {
    f.Run(1);
    if (f.Count(BallWorld::EventKind::Touched) > 0)
      highestAfterTouch = std::max(highestAfterTouch, f.world.ball(ball).position.y);
  }
  // The centre of a resting ball is at 0.05, so passing 0.1 needs a clear gap of more than 0.05
  // under it. Comparing with the expected flag checks both outcomes.
  EXPECT_EQ(highestAfterTouch > 0.1f, c.risesAgain) << highestAfterTouch;
  const glm::vec3 v = f.world.ball(ball).velocity;
  EXPECT_EQ(std::abs(v.x) < 1e-4f, c.stopsSliding) << v.x;
  EXPECT_GE(f.world.ball(ball).position.y, 0.05f - 1e-4f) << "never sinks into the floor";
}

// The two slides differ only in friction, 0.5 against 0, so friction alone must account for the
// stop. GoogleTest needs the generated names to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Surfaces, BallSurfaceTest,
    ::testing::Values(SurfaceCase{"DeadDrop", 0.f, 0.25f, glm::vec3(0.f), false, true},
                      SurfaceCase{"Bouncy", 0.6f, 0.25f, glm::vec3(0.f), true, true},
                      SurfaceCase{"GrippySlide", 0.f, 0.5f, glm::vec3(2.f, 0.f, 0.f), false, true},
                      SurfaceCase{"IceSlide", 0.f, 0.f, glm::vec3(2.f, 0.f, 0.f), false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BallWorldTest, SensorReportsEachEntryOnceAndMovesWithItsBox) {
  Floor f;
  // The box spans y 0 to 1, so the ball comes to rest inside it with its centre at 0.1.
  const int mouth = f.world.AddSensor(glm::vec3(0.f, 0.5f, 0.f), glm::vec3(0.5f));
  const uint32_t ball = f.world.Add(0.1f);
  f.world.Launch(ball, glm::vec3(0.f, 3.f, 0.f), glm::vec3(0.f));
  f.Run(100);
  EXPECT_EQ(f.Count(BallWorld::EventKind::Entered), 1) << "resting inside counts once";
  f.world.PlaceSensor(mouth, glm::vec3(5.f, 0.5f, 0.f), glm::vec3(0.5f));
  // Two steps pass with the ball near x 0 and the box at 4.5 to 5.5, so the ball is outside before
  // it is teleported in.
  f.Run(2);
  f.world.Teleport(ball, glm::vec3(5.f, 0.3f, 0.f));
  f.Run(2);
  EXPECT_EQ(f.Count(BallWorld::EventKind::Entered), 2) << "the moved box is entered again";
  f.world.RemoveSensor(mouth);
  f.Run(5);
  EXPECT_EQ(f.Count(BallWorld::EventKind::Entered), 2);
}

TEST(BallWorldTest, BallInsideABoxLeavesThroughTheNearestFace) {
  BallWorld world;
  world.AddSolid(glm::vec3(0.f), glm::vec3(2.f, 0.5f, 2.f));
  const uint32_t ball = world.Add(0.1f);
  // The centre starts 0.05 below the top face but 0.2 from the side at x 2, so the way out is up:
  // 0.5 plus the radius gives 0.6, with x unchanged.
  world.Launch(ball, glm::vec3(1.8f, 0.45f, 0.f), glm::vec3(0.f));
  world.Step(kStep);
  EXPECT_NEAR(world.ball(ball).position.y, 0.6f, 0.01f);
  EXPECT_NEAR(world.ball(ball).position.x, 1.8f, 1e-5f);
}

TEST(BallWorldTest, RemovedBallsStopAndLeaveTheirSlotToTheNext) {
  Floor f;
  const uint32_t a = f.world.Add(0.1f), b = f.world.Add(0.1f);
  f.world.Launch(a, glm::vec3(0.f, 1.f, 0.f), glm::vec3(0.f));
  f.world.Launch(b, glm::vec3(0.f, 1.f, 0.f), glm::vec3(0.f));
  f.world.Remove(a);
  // A repeated removal must not lower the live count again; it is checked to be 1 below.
  f.world.Remove(a);  // twice is harmless
  f.Run(60);
  EXPECT_EQ(f.world.liveCount(), 1u);
  ASSERT_EQ(f.Count(BallWorld::EventKind::Touched), 1);
  EXPECT_EQ(f.events.front().ball, b);
  // Ids are slots that get reused, so an id kept after Remove may later name a different ball,
  // here one with a new radius.
  EXPECT_EQ(f.world.Add(0.2f), a);
  EXPECT_EQ(f.world.ball(a).radius, 0.2f);
}

TEST(BallWorldTest, BoxesBeyondTheLimitAreRefused) {
  BallWorld world;
  // Box ids are handed out from 0 upwards; once all kMaxBoxes are taken the answer is -1, and a
  // freed id is given out again.
  for (int i = 0; i < BallWorld::kMaxBoxes; ++i) EXPECT_EQ(world.AddSolid(glm::vec3(float(i), 0.f, 0.f), glm::vec3(0.1f)), i);
  EXPECT_EQ(world.AddSolid(glm::vec3(0.f), glm::vec3(1.f)), -1);
  world.RemoveSolid(3);
  EXPECT_EQ(world.AddSolid(glm::vec3(0.f), glm::vec3(1.f)), 3);
}

}  // namespace
