// The shredder's burst cubes as a player sees them on the real map, moved by the debris system
// rather than rigid bodies: thrown, landing, spiralling in, shredded, and none of it in the
// rigid-body world.
#include <gtest/gtest.h>

#include <cmath>

#include "content/destruction/DestructionTuning.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/destruction/DestructionFixture.h"
#include "game/tower/BrickBurstDebris.h"
#include "game/tower/ExplodeObjectControllerAndroid.h"

namespace {

using game::ExplodeObjectControllerAndroid;
using Tuning = content::DestructionTuning;

class BurstDebrisTest : public test::DestructionFixture {
 protected:
  static game::BrickBurstDebris& Debris() { return *Find<game::BrickBurstDebris>(); }
  static std::vector<ExplodeObjectControllerAndroid*> Flying() {
    std::vector<ExplodeObjectControllerAndroid*> all;
    engine::SceneManager::Get().FindObjectsOfType(all);
    return all;
  }
  static float FromAxis(const glm::vec3& p) { return std::hypot(p.x, p.z); }
};

// More breaks than the pool holds: the copies a dry pool makes move and pay like the others.
TEST_F(BurstDebrisTest, EveryBurstFliesOutsideTheRigidBodyWorldAndIsShredded) {
  LaunchQuiet();
  CoinProbe coins;
  Listen(coins);
  int broken = 0;
  for (int floor = 0; floor < 8; ++floor)
    for (int brick = 0; brick < 36; brick += 4) {
      Break(floor * 4, brick, 1.f);
      ++broken;
    }
  ASSERT_GT(broken, Tuning::kShredderBurstPoolSize);
  session->Frames(3);
  EXPECT_EQ(Debris().liveBursts(), static_cast<size_t>(broken));
  EXPECT_EQ(Debris().world().liveCount(), static_cast<size_t>(2 * broken));
  for (ExplodeObjectControllerAndroid* burst : Flying())
    for (const auto& body : burst->rigidbodies()) {
      EXPECT_FALSE(body->isInWorld());
      EXPECT_EQ(body->gameObject().GetComponent<engine::Collider>(), nullptr);
    }
  ASSERT_TRUE(RunUntil([&] { return BurstPool().usedCount() == 0; }, 8.0)) << BurstPool().usedCount() << " out";
  EXPECT_EQ(coins.values.size(), static_cast<size_t>(broken));
  EXPECT_EQ(Debris().liveBursts(), 0u);
  EXPECT_EQ(Debris().world().liveCount(), 0u);
}

// A cube falls, lands outside the pit, then only closes in on the axis until it is taken.
TEST_F(BurstDebrisTest, CubeFallsLandsAndSpiralsIn) {
  LaunchQuiet();
  Break(10, 6, 1.f);
  ASSERT_EQ(Flying().size(), 1u);
  ExplodeObjectControllerAndroid& burst = *Flying().front();
  engine::Transform& piece = burst.transform().GetChild(0);
  float lastY = piece.position().y;
  int steps = 0;
  while (!burst.ShouldRotateOrbital && steps++ < 300) {
    session->Frames(1);
    if (burst.ShouldRotateOrbital) break;
    EXPECT_LE(piece.position().y, lastY + 0.2f);
    lastY = piece.position().y;
  }
  ASSERT_TRUE(burst.ShouldRotateOrbital);
  const float distance = FromAxis(piece.position());
  EXPECT_GT(distance, Tuning::kMouthHalfWidth) << "landed on the platform, beyond the pit";
  const float landedAt = distance;
  while (burst.gameObject().activeSelf() && steps++ < 600) {
    session->Frames(1);
    if (!burst.gameObject().activeSelf()) break;
    EXPECT_NEAR(piece.position().y, Tuning::kGroundTop + Tuning::kCubeSize * 0.5f, 0.05f) << "slides on the ground";
    EXPECT_LE(FromAxis(piece.position()), landedAt + 0.05f) << "never further out than it landed";
  }
  EXPECT_FALSE(burst.gameObject().activeSelf());
}

// The shredder's holder switched off while cubes fly and on again: they fall on from where
// they were and still pay once.
TEST_F(BurstDebrisTest, HolderSwitchedOffInFlightCarriesOnWhenBack) {
  LaunchQuiet();
  CoinProbe coins;
  Listen(coins);
  Break(30, 2, 1.f);
  session->Frames(10);
  engine::GameObject& holder = *Object("ShredderHolder", Object("Platform"));
  ExplodeObjectControllerAndroid& burst = *Flying().front();
  const glm::vec3 at = burst.transform().GetChild(0).position();
  holder.SetActive(false);
  session->Frames(10);
  EXPECT_EQ(burst.transform().GetChild(0).position(), at);
  holder.SetActive(true);
  ASSERT_TRUE(RunUntil([&] { return !coins.values.empty(); }, 6.0));
  EXPECT_EQ(coins.values.size(), 1u);
  EXPECT_TRUE(RunUntil([&] { return BurstPool().usedCount() == 0; }, 2.0));
}

}  // namespace
