// The stack of floors: how it stands, how a floor breaks and is recycled, how the floors
// above slide down and how bricks drop out of play while they do.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "TowerFixture.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/scene/Prefab.h"
#include "game/core/PhysicsLayers.h"
#include "game/tower/SpectatorTowerFloors.h"

namespace {

using game::TowerFloorController;
using test::TowerFixture;

// Breaks bricks through BreakBrick and follows what happens to the stack, frame by frame. Breaking
// a floor's last brick refills it and makes it the tower's last child in the same call, and the
// floors above then take about half a second to slide down by 0.3 with their colliders out of the
// physics world. Floor(i) looks a floor up by its current place, so tests take references before
// they empty a floor. A BurstProbe subscribed to OnBrickParticlePlayer sees the floor's state in
// the middle of a break.
constexpr float kEps = 1e-4f;
constexpr int kBricks = 49;

// Records each announced break with the state of its floor at that moment.
struct BurstProbe {
  struct Burst {
    glm::vec3 position, direction;
    const engine::Material* material;
    float level;
    // Read inside the event; the last break resets both before BreakBrick returns.
    int floorSiblingIndex, brokenBefore;
  };
  TowerFloorController* floor = nullptr;
  std::vector<Burst> bursts;
  void Record(glm::vec3 position, const engine::Material* material, glm::vec3 direction, float level) {
    bursts.push_back({position, direction, material, level, floor ? floor->transform().GetSiblingIndex() : -1,
                      floor ? floor->counterBrokenBrick() : -1});
  }
};

// Euler angles come back in 0 to 360, so a tilt of -10 reads as 350 and is turned back into -10
// here.
float Signed(float degrees) { return degrees > 180.f ? degrees - 360.f : degrees; }

class TowerFloorsTest : public TowerFixture {};

TEST_F(TowerFloorsTest, FortyFloorsOfFortyNineBricksStandPointThreeApart) {
  Build();
  ASSERT_EQ(FloorCount(), 40);
  for (int i = 0; i < 40; ++i) {
    TowerFloorController& floor = Floor(i);
    EXPECT_NEAR(floor.transform().localPosition().y, 0.3f * i, kEps) << "floor " << i;
    EXPECT_NEAR(floor.targetYPos(), 0.3f * i, kEps) << "floor " << i;
    EXPECT_EQ(floor.childCount(), kBricks);
    EXPECT_EQ(ActiveBricks(floor), kBricks);
  }
  // The next free height above floor 39, which stands at 11.7.
  EXPECT_NEAR(tower->lastYPos(), 12.f, kEps);
}

// The upper limits are one less than the bounds of the draws, because the integer Range excludes
// its upper bound: Range(-10, 10) gives -10 to 9.
TEST_F(TowerFloorsTest, BrickTiltsAreWholeDegreesWithinTheirRangesAndSurviveRecycling) {
  Build();
  std::vector<glm::quat> before;
  bool someTiltAboutX = false, someTiltAboutY = false;
  for (int f = 0; f < 40; ++f)
    for (int b = 0; b < kBricks; ++b) {
      const glm::vec3 e = Brick(Floor(f), b).localEulerAngles();
      const float x = Signed(e.x), y = Signed(e.y);
      ASSERT_GE(x, -10.f - kEps);
      ASSERT_LE(x, 9.f + kEps);
      ASSERT_GE(y, -8.f - kEps);
      ASSERT_LE(y, 7.f + kEps);
      ASSERT_NEAR(Signed(e.z), 0.f, 1e-3f);
      ASSERT_NEAR(x, std::round(x), 1e-3f);
      ASSERT_NEAR(y, std::round(y), 1e-3f);
      someTiltAboutX |= std::round(x) != 0;
      someTiltAboutY |= std::round(y) != 0;
      if (f == 0) before.push_back(Brick(Floor(f), b).localRotation());
    }
  EXPECT_TRUE(someTiltAboutX && someTiltAboutY);

  // The engine's seeded draws, y then x for each brick in turn, from the bottom floor up.
  engine::Random::InitState(engine.options().seed);
  // Floor 0 takes the first 98 draws after seeding, two for each of its 49 bricks, so only these
  // need replaying. Another draw slipped in before or between them would shift the tilts that
  // follow.
  for (int b = 0; b < kBricks; ++b) {
    const float y = static_cast<float>(engine::Random::Range(-8, 8));
    const float x = static_cast<float>(engine::Random::Range(-10, 10));
    const glm::vec3 e = Brick(Floor(0), b).localEulerAngles();
    ASSERT_NEAR(Signed(e.x), x, 1e-3f) << "brick " << b;
    ASSERT_NEAR(Signed(e.y), y, 1e-3f) << "brick " << b;
  }

  TowerFloorController& bottom = Floor(0);
  Empty(bottom);
  Seconds(1);
  // A dot product of 1 between unit quaternions means the same rotation, so refilling must neither
  // redraw the tilts nor add to them.
  for (int b = 0; b < kBricks; ++b)
    EXPECT_NEAR(glm::dot(Brick(bottom, b).localRotation(), before[b]), 1.f, 1e-5f) << "brick " << b;
}

TEST_F(TowerFloorsTest, TheLastBrickAnnouncesItsBurstThenTheFloorGoesOnTop) {
  Build();
  TowerFloorController& floor = Floor(5);
  BurstProbe probe{&floor};
  game::EventManager::OnBrickParticlePlayer.Subscribe(&probe, &BurstProbe::Record);

  // 48 of 49 bricks: the floor must keep its place and its count until the very last one.
  for (int i = 0; i < kBricks - 1; ++i) floor.BreakBrick(Brick(floor, i), 3.f);
  EXPECT_EQ(floor.transform().GetSiblingIndex(), 5);
  EXPECT_EQ(floor.counterBrokenBrick(), kBricks - 1);
  EXPECT_EQ(ActiveBricks(floor), 1);

  floor.BreakBrick(Brick(floor, kBricks - 1), 3.f);
  ASSERT_EQ(probe.bursts.size(), static_cast<size_t>(kBricks));
  EXPECT_EQ(probe.bursts.back().floorSiblingIndex, 5) << "the burst comes before the refill";
  EXPECT_EQ(probe.bursts.back().brokenBefore, kBricks - 1);
  EXPECT_EQ(probe.bursts.back().material, &Brick(floor, kBricks - 1).gameObject().GetComponent<engine::MeshRenderer>()->material());
  EXPECT_EQ(probe.bursts.back().level, 3.f);

  EXPECT_EQ(floor.transform().GetSiblingIndex(), 39);
  EXPECT_EQ(floor.counterBrokenBrick(), 0);
  EXPECT_EQ(ActiveBricks(floor), kBricks);
  // The refilled floor starts at 12, one place above the stack, and slides down with the others to
  // 11.7, the place the former top floor is leaving.
  EXPECT_NEAR(floor.transform().localPosition().y, 12.f, kEps);
  EXPECT_NEAR(floor.targetYPos(), 11.7f, kEps);
  // The probe is a local, so it must leave the event before it is destroyed.
  game::EventManager::OnBrickParticlePlayer.Unsubscribe(&probe, &BurstProbe::Record);
}

TEST_F(TowerFloorsTest, FloorsAboveBounceDownOnePlaceWithTheirBricksOutOfPlay) {
  Build();
  std::vector<TowerFloorController*> floors;
  for (int i = 0; i < 40; ++i) floors.push_back(&Floor(i));
  TowerFloorController& emptied = *floors[10];
  Empty(emptied);

  for (int i = 0; i < 40; ++i) {
    const bool moves = i >= 10;
    // Floor 20 goes from 6.0 to 5.7, floor 9 keeps 2.7, and the emptied floor 10 takes the top
    // place at 11.7.
    const float expected = i == 10 ? 11.7f : 0.3f * i - (moves ? 0.3f : 0.f);
    EXPECT_NEAR(floors[i]->targetYPos(), expected, kEps) << "floor " << i;
    EXPECT_FALSE(floors[i]->isFloorDowning());
    EXPECT_EQ(BrickCollider(*floors[i], 0).isInWorld(), !moves) << "floor " << i;
  }

  // Floor 20 (old place): track its slide; out-bounce reaches the target early, bounces back, settles.
  TowerFloorController& above = *floors[20];
  const float target = 5.7f;
  float lowest = 1e9f, afterLowest = -1e9f;
  bool reachedLowest = false;
  // 29 frames are just short of the half-second slide; the two frames after the loop carry it past
  // the end, when the bricks go back into play.
  for (int frame = 0; frame < 29; ++frame) {
    Frames(1);
    const float y = above.transform().localPosition().y;
    EXPECT_GE(y, target - kEps);
    EXPECT_FALSE(BrickCollider(above, 0).isInWorld()) << "frame " << frame;
    if (y < lowest) lowest = y;
    if (std::fabs(y - target) < 0.01f) reachedLowest = true;
    if (reachedLowest) afterLowest = std::max(afterLowest, y);
  }
  EXPECT_TRUE(reachedLowest);
  // The rebound has to exceed a tenth of the 0.3 drop, which a plain ease into the target would
  // not do.
  EXPECT_GT(afterLowest, target + 0.03f) << "a bounce after touching the target";
  Frames(2);
  EXPECT_NEAR(above.transform().localPosition().y, target, kEps);
  for (int i = 0; i < kBricks; ++i) EXPECT_TRUE(BrickCollider(above, i).isInWorld());
  EXPECT_NEAR(floors[9]->transform().localPosition().y, 2.7f, kEps);
  EXPECT_NEAR(emptied.transform().localPosition().y, 11.7f, kEps);
}

TEST_F(TowerFloorsTest, ASlidingFloorCannotBeHitByARay) {
  Build();
  TowerFloorController& target = Floor(12);
  // The brick facing the camera side (-z) and a ray at its height from the front.
  auto rayHitsFloor = [&](TowerFloorController& floor) {
    engine::Physics::SyncTransforms();
    engine::RaycastHit hit;
    const glm::vec3 p = Brick(floor, 24).position();
    if (!engine::Physics::Raycast(glm::vec3(p.x, p.y, -8.f), glm::vec3(0, 0, 1), hit, 100.f,
                                 engine::LayerMask::Bit(game::PhysicsLayers::kBrick))) return false;
    // A brick of a neighbouring floor may lie in the ray's path, so a hit counts only if it
    // belongs to this floor.
    return hit.transform()->parent() == &floor.transform();
  };
  ASSERT_TRUE(rayHitsFloor(target));
  Empty(Floor(3));
  // 25 frames lie within the 30-frame slide; ten more take the floor past its end.
  for (int frame = 0; frame < 25; ++frame) {
    Frames(1);
    ASSERT_FALSE(rayHitsFloor(target)) << "frame " << frame;
  }
  Frames(10);
  EXPECT_TRUE(rayHitsFloor(target));
}

TEST_F(TowerFloorsTest, AnInterruptedSlideEndsOnePlaceBelowItsPreviousTarget) {
  Build();
  TowerFloorController& high = Floor(30);
  Empty(Floor(20));
  // 12 frames in, the first slide is still running when the second one replaces it. The target
  // steps from 9.0 to 8.7 to 8.4; if it were taken from the height at that moment instead, the
  // floor would stop off its place.
  Seconds(0.2);
  Empty(Floor(4));  // now floor 30 is 0.6 below where it stood
  EXPECT_NEAR(high.targetYPos(), 9.f - 0.6f, kEps);
  // 18 more frames make 30 since the first break, when the first slide would have ended, while the
  // second has 12 to go.
  Seconds(0.3);
  EXPECT_FALSE(BrickCollider(high, 0).isInWorld()) << "the first slide's end must not switch bricks back on";
  Seconds(0.3);
  EXPECT_NEAR(high.transform().localPosition().y, 8.4f, kEps);
  EXPECT_TRUE(BrickCollider(high, 0).isInWorld());
  // The two refilled floors sit in the two top places, in the order they were emptied.
  EXPECT_NEAR(Floor(38).transform().localPosition().y, 11.4f, kEps);
  EXPECT_NEAR(Floor(39).transform().localPosition().y, 11.7f, kEps);
}

// The expected direction is the brick's whole position normalised, measured from the world origin
// where the tower stands. At height 6 it points steeply upwards, which sets it clearly apart from
// a purely horizontal one.
TEST_F(TowerFloorsTest, TheOutwardDirectionUsesTheBricksOwnHeight) {
  Build();
  TowerFloorController& floor = Floor(20);  // at height 6
  BurstProbe probe{&floor};
  game::EventManager::OnBrickParticlePlayer.Subscribe(&probe, &BurstProbe::Record);
  engine::Transform& brick = Brick(floor, 7);
  const glm::vec3 p = brick.position();
  floor.BreakBrick(brick, 2.f);
  ASSERT_EQ(probe.bursts.size(), 1u);
  EXPECT_GT(p.y, 6.f);
  const glm::vec3 expected = glm::normalize(glm::vec3(p.x, p.y, p.z));
  EXPECT_NEAR(glm::length(probe.bursts[0].direction - expected), 0.f, 1e-5f);
  EXPECT_NEAR(glm::length(probe.bursts[0].position - p), 0.f, 1e-5f);
  game::EventManager::OnBrickParticlePlayer.Unsubscribe(&probe, &BurstProbe::Record);
}

TEST_F(TowerFloorsTest, ABrokenBrickHitAgainCountsOnce) {
  Build();
  TowerFloorController& floor = Floor(0);
  BurstProbe probe{&floor};
  game::EventManager::OnBrickParticlePlayer.Subscribe(&probe, &BurstProbe::Record);
  floor.BreakBrick(Brick(floor, 0), 1.f);
  floor.BreakBrick(Brick(floor, 0), 1.f);  // a second bullet at the same reserved brick
  EXPECT_EQ(floor.counterBrokenBrick(), 1);
  EXPECT_EQ(probe.bursts.size(), 1u);

  // A brick of another floor handed to this one is refused.
  engine::LogCapture log;
  // The refusal must leave both floors alone: this one's count stays at 1 and the other's brick
  // stays active.
  floor.BreakBrick(Brick(Floor(1), 0), 1.f);
  EXPECT_EQ(floor.counterBrokenBrick(), 1);
  EXPECT_TRUE(Brick(Floor(1), 0).gameObject().activeSelf());
  EXPECT_TRUE(log.Contains("not a brick"));
  game::EventManager::OnBrickParticlePlayer.Unsubscribe(&probe, &BurstProbe::Record);
}

TEST_F(TowerFloorsTest, CallersFindTheFloorFromTheBrick) {
  Build();
  engine::Transform& brick = Brick(Floor(7), 3);
  EXPECT_EQ(brick.gameObject().GetComponentInParent<TowerFloorController>(), &Floor(7));
  EXPECT_EQ(brick.gameObject().layer(), 17);
}

// The spectator scene's manager offers the watched player's floors.
class SmallFloors : public engine::Component, public game::SpectatorTowerFloors {
 public:
  // Null for other ranks is what sends the tower to its default floor. The prefab is owned by this
  // component, so the pointer holds only while the component lives.
  const engine::Prefab* TowerFloorAt(int rank) const override { return rank == 1 ? &_floor : nullptr; }

 private:
  engine::Prefab _floor{"SmallFloor", [](engine::GameObject& root) {
                          root.AddComponent<TowerFloorController>();
                          // Three bricks instead of 49, so a recycle at the last brick shows that
                          // the count comes from the floor itself.
                          for (int i = 0; i < 3; ++i) {
                            auto& brick = root.CreateChild("Brick");
                            brick.SetLayer(game::PhysicsLayers::kBrick);
                            brick.transform().SetLocalPosition(glm::vec3(i - 1.f, 0.1f, -1.f));
                            brick.AddComponent<engine::MeshRenderer>(engine::Mesh(), engine::Material{"Material.002"});
                            brick.AddComponent<engine::BoxCollider>(glm::vec3(0.2f));
                          }
                        }};
};

TEST_F(TowerFloorsTest, TheSpectatorTowerUsesTheWatchedPlayersFloorAndRecyclesItAtItsLastBrick) {
  // The rank has to be set before Build, whose first frames make the floors.
  game::GlobalPersistData::Instance().WatchingPlayerRank = 1;
  Build("LeaderBoardScene", [](engine::Scene& s) { s.CreateObject("AiLevelManager").AddComponent<SmallFloors>(); });
  ASSERT_EQ(FloorCount(), 40);
  TowerFloorController& floor = Floor(0);
  EXPECT_EQ(floor.childCount(), 3);
  floor.BreakBrick(Brick(floor, 0), 1.f);
  floor.BreakBrick(Brick(floor, 1), 1.f);
  EXPECT_EQ(floor.transform().GetSiblingIndex(), 0);
  floor.BreakBrick(Brick(floor, 2), 1.f);
  EXPECT_EQ(floor.transform().GetSiblingIndex(), 39);
}

TEST_F(TowerFloorsTest, AWatchedRankWithoutAFloorFallsBackToTheMapsFloor) {
  game::GlobalPersistData::Instance().WatchingPlayerRank = 7;
  engine::LogCapture log;
  Build("LeaderBoardScene", [](engine::Scene& s) { s.CreateObject("AiLevelManager").AddComponent<SmallFloors>(); });
  EXPECT_EQ(Floor(0).childCount(), kBricks);
  EXPECT_TRUE(log.Contains("rank 7"));
}

}  // namespace
