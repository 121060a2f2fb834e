// Bullets fired by hand at the real tower (its turrets held quiet): what each kind of shot
// breaks, when it goes back to the pool, and the sliding floor it cannot touch.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/GameObject.h"
#include "game/core/PhysicsLayers.h"
#include "game/tower/TowerFloorController.h"
#include "game/turrets/BattlefieldFixture.h"
#include "game/turrets/BulletController.h"
#include "game/turrets/BulletPool.h"

namespace {

using game::BulletController;

// This is 5.1 + 0.14 = 5.24. The rays that pick the sample bricks, the shooter and the bullets all
// use this height, so each shot flies level.
constexpr float kHeight = 0.3f * 17 + 0.14f;  // the middle of floor 17
// Used twice by Fire: as the index of the bullet's child that holds its look, and as the level
// given to Shoot. The tests expect the same number back in each recorded break.
constexpr int kLevel = 3;

// Picks three sample bricks by ray before a shot is fired, then lets each test fire by hand and
// judge the result in two ways: which samples went inactive, and which breaks were announced on
// the brick particle event.
class BulletControllerTest : public test::BattlefieldFixture {
 protected:
  void SetUp() override {
    LaunchWithTurrets({1});
    // A merging turret holds its fire, so the recorded breaks come from the bullets fired here.
    Turret(0).IsMerging = true;
    pool = engine::SceneManager::Get().FindObjectOfType<game::BulletPool>();
    game::EventManager::OnBrickParticlePlayer.Subscribe(&breaks, &Breaks::Record);
    shooter = &session->engine().scenes().GetActiveScene().CreateObject("Shooter");
    // The rays start 2.6 from the axis and point at it, so they find the bricks facing -z, +z and
    // +x. A ray that finds nothing leaves null, which is why tests assert the bricks they use
    // first.
    near = BrickOnRay({0.f, kHeight, -2.6f}, {0.f, 0.f, 1.f});
    far = BrickOnRay({0.f, kHeight, 2.6f}, {0.f, 0.f, -1.f});
    side = BrickOnRay({2.6f, kHeight, 0.f}, {-1.f, 0.f, 0.f});
  }
  void TearDown() override {
    // This must come before the base teardown and with the same object and method as in SetUp,
    // since the event would otherwise keep a pointer into a fixture that is about to be destroyed.
    game::EventManager::OnBrickParticlePlayer.Unsubscribe(&breaks, &Breaks::Record);
    BattlefieldFixture::TearDown();
  }

  // Returns the first brick within 10 units. The mask leaves other layers out, so a turret or
  // bullet on the line can't be returned instead.
  static engine::GameObject* BrickOnRay(glm::vec3 from, glm::vec3 direction) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(from, direction, hit, 10.f, engine::LayerMask::Bit(game::PhysicsLayers::kBrick))) return nullptr;
    return hit.gameObject();
  }

  // A bullet taken and placed as a turret does: the shooter stands at (x, kHeight, -2.6) facing +z.
  BulletController* Fire(bool isTarget, engine::GameObject* target, bool unstoppable, bool special = false,
                         float x = 0.f, bool withPlayer = true) {
    shooter->transform().SetPosition({x, kHeight, -2.6f});
    BulletController* bullet = pool->GetBullet();
    bullet->transform().GetChild(kLevel).gameObject().SetActive(true);
    bullet->transform().SetPosition({x, kHeight, -2.0f});
    bullet->ResetBullet();
    if (target) {
      target->GetComponent<engine::Collider>()->SetEnabled(false);  // reserved, as a turret's ray does
      // Set after ResetBullet and before Shoot, so the shot starts with its target in place.
      // Without a target, an aimed shot has nowhere to go.
      bullet->Target = target->ref();
    }
    bullet->Shoot(isTarget, withPlayer ? &shooter->transform() : nullptr, unstoppable, special, pool, kLevel);
    return bullet;
  }

  // Looks at the three sample bricks only. A break elsewhere in the tower shows up in breaks but
  // not here, so tests that must rule out other breaks check both.
  std::set<engine::GameObject*> Broken() const {
    std::set<engine::GameObject*> out;
    for (engine::GameObject* b : {near, far, side})
      if (b && !b->activeSelf()) out.insert(b);
    return out;
  }

  // The two lists grow together, so the same index in both describes one break.
  struct Breaks {
    std::vector<float> levels;
    std::vector<glm::vec3> positions;
    void Record(glm::vec3 at, const engine::Material*, glm::vec3, float level) {
      levels.push_back(level);
      positions.push_back(at);
    }
  } breaks;
  game::BulletPool* pool = nullptr;
  engine::GameObject* shooter = nullptr;
  engine::GameObject* near = nullptr;
  engine::GameObject* far = nullptr;
  engine::GameObject* side = nullptr;
};

TEST_F(BulletControllerTest, AnAimedBulletBreaksOnlyItsReservedBrickOnArrival) {
  ASSERT_TRUE(near && far);
  BulletController* bullet = Fire(true, far, false);
  // At 10 units per second this covers 5 units, more than the 4.6 between the bullet's start at z
  // = -2 and the z = 2.6 where the ray that found the brick began.
  Advance(0.5);
  EXPECT_EQ(Broken(), std::set<engine::GameObject*>{far});  // it flew through the near side untouched
  EXPECT_EQ(breaks.levels, std::vector<float>{kLevel});
  EXPECT_TRUE(bullet->isHit());
  EXPECT_FALSE(bullet->gameObject().activeSelf());
}

TEST_F(BulletControllerTest, AnUnaimedBulletBreaksTheFirstBrickItTouchesAndStopsThere) {
  ASSERT_TRUE(near);
  BulletController* bullet = Fire(false, nullptr, false);
  ASSERT_TRUE(RunUntil([&] { return !bullet->gameObject().activeSelf(); }, 1.0));
  // One brick of the near wall, where the line meets it (that one or a neighbour it overlaps).
  EXPECT_EQ(breaks.levels, std::vector<float>{kLevel});
  ASSERT_EQ(breaks.positions.size(), 1u);
  // The near wall lies on the negative z side, so this rules out a bullet that slipped through and
  // broke the far wall. The brick itself isn't compared with near, because a neighbour may be
  // touched first.
  EXPECT_LT(breaks.positions[0].z, -1.f);
  EXPECT_LT(std::fabs(breaks.positions[0].x), 0.3f);
  EXPECT_TRUE(far->activeSelf());
  EXPECT_EQ(bullet->transform().GetChild(kLevel).gameObject().activeSelf(), false);  // looks off in the pool
}

TEST_F(BulletControllerTest, AnUnstoppableBulletBreaksEveryBrickOnItsLineAndItsTargetSoonAfterFiring) {
  ASSERT_TRUE(near && far && side);
  BulletController* bullet = Fire(true, side, true);
  Advance(0.1);
  EXPECT_FALSE(side->activeSelf());  // 0.05 s after firing, wherever it is
  Advance(0.5);
  EXPECT_EQ(Broken(), (std::set<engine::GameObject*>{near, far, side}));
  // The three samples account for three breaks, so a fourth proves that bricks between or around
  // them broke too.
  EXPECT_GE(breaks.levels.size(), 4u);  // both walls of the ring and more along the line
  EXPECT_TRUE(bullet->gameObject().activeSelf());  // it flies on to 20 units past the axis
  // From z = -2 to z = 20 is 22 units, or 2.2 s at 10 units per second. With the 0.6 s already
  // run, the limit falls at 3.1 s.
  ASSERT_TRUE(RunUntil([&] { return !bullet->gameObject().activeSelf(); }, 2.5));
}

// The path is 5 across and 4 along, so its length is the square root of 41, about 6.403. Dividing
// by speeds of 10 and 18 gives about 0.64 s and 0.36 s.
struct FlightCase {
  const char* name;
  bool special;
  float seconds;  // from (5, h, -2) to (0, h, 2), missing the tower
};

class BulletFlightTest : public BulletControllerTest, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(BulletFlightTest, AMissEndsTwoUnitsPastTheAxisAtTheShootersSpeed) {
  BulletController* bullet = Fire(false, nullptr, false, GetParam().special, 5.f);
  const glm::vec3 end(0.f, kHeight, 2.f);
  Advance(GetParam().seconds - 0.05);
  ASSERT_TRUE(bullet->gameObject().activeSelf());
  // With 0.05 s left the bullet is about 0.5 units short at speed 10 and 0.9 at speed 18, so one
  // limit fits both cases with room for frame rounding.
  EXPECT_LT(glm::distance(bullet->transform().position(), end), 1.2f);
  Advance(0.1);
  EXPECT_FALSE(bullet->gameObject().activeSelf());
  EXPECT_TRUE(breaks.levels.empty());
}

INSTANTIATE_TEST_SUITE_P(Shooters, BulletFlightTest,
                         ::testing::Values(FlightCase{"Turret", false, 6.403f / 10.f},
                                           FlightCase{"SpecialTurret", true, 6.403f / 18.f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Covers an aimed shot without a target and an unaimed one without a shooter. No frame runs in
// between, so both bullets must go back to the pool within Shoot itself.
TEST_F(BulletControllerTest, ABulletWithNothingToFlyToGoesStraightBack) {
  const size_t freeBefore = pool->freeCount();
  BulletController* aimless = Fire(true, nullptr, false);
  EXPECT_FALSE(aimless->gameObject().activeSelf());
  BulletController* orphan = Fire(false, nullptr, false, false, 0.f, false);
  EXPECT_FALSE(orphan->gameObject().activeSelf());
  EXPECT_EQ(pool->freeCount(), freeBefore);
  EXPECT_EQ(aimless, orphan);  // the one just returned is the next one out
}

TEST_F(BulletControllerTest, ABulletNeverBreaksABrickOfASlidingFloorByContact) {
  ASSERT_TRUE(near);
  game::TowerFloorController* floor = near->GetComponentInParent<game::TowerFloorController>();
  ASSERT_NE(floor, nullptr);
  floor->RePosBricks();
  session->Frames(1);
  // The same shot as in the unaimed test, where it breaks a brick. Only the floor's slide differs,
  // so the empty break list below is due to the slide.
  BulletController* bullet = Fire(false, nullptr, false);
  ASSERT_TRUE(RunUntil([&] { return !bullet->gameObject().activeSelf(); }, 1.0));
  EXPECT_TRUE(breaks.levels.empty());
  EXPECT_TRUE(near->activeSelf());
}

TEST_F(BulletControllerTest, ADryPoolMakesOneMoreBulletAndKeepsIt) {
  std::vector<BulletController*> taken;
  while (pool->freeCount() > 0) taken.push_back(pool->GetBullet());
  BulletController* extra = pool->GetBullet();
  ASSERT_NE(extra, nullptr);
  // A bullet made on demand is a root object in the scene, not a child of the pool.
  EXPECT_EQ(extra->transform().parent(), nullptr);
  EXPECT_TRUE(extra->gameObject().activeSelf());
  pool->ReturnObj(extra);
  // The bullets in taken are still out, so the one free bullet can only be the extra one.
  EXPECT_EQ(pool->freeCount(), 1u);
  EXPECT_EQ(pool->GetBullet(), extra);
}

}  // namespace
