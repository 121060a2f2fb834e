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
#include "engine/render/InstancedDraw.h"
#include "engine/render/TrailPath.h"
#include "engine/time/Time.h"
#include "engine/scene/GameObject.h"
#include "game/core/PauseRegistry.h"
#include "game/core/PhysicsLayers.h"
#include "game/tower/TowerFloorController.h"
#include "game/turrets/BattlefieldFixture.h"
#include "game/turrets/Bullet.h"
#include "game/turrets/BulletPool.h"
#include "content/PoolWarmUp.h"
#include "game/tower/CoinPoolController.h"
#include "game/tower/ExplosionPoolManagerAndroid.h"

namespace {

using game::Bullet;

constexpr float kHeight = 0.3f * 17 + 0.14f;  // the middle of floor 17
constexpr int kLevel = 3;

class BulletPoolTest : public test::BattlefieldFixture {
 protected:
  void SetUp() override {
    LaunchWithTurrets({1});
    Turret(0).IsMerging = true;
    pool = engine::SceneManager::Get().FindObjectOfType<game::BulletPool>();
    game::EventManager::OnBrickParticlePlayer.Subscribe(&breaks, &Breaks::Record);
    shooter = &session->engine().scenes().GetActiveScene().CreateObject("Shooter");
    near = BrickOnRay({0.f, kHeight, -2.6f}, {0.f, 0.f, 1.f});
    far = BrickOnRay({0.f, kHeight, 2.6f}, {0.f, 0.f, -1.f});
    side = BrickOnRay({2.6f, kHeight, 0.f}, {-1.f, 0.f, 0.f});
  }
  void TearDown() override {
    game::EventManager::OnBrickParticlePlayer.Unsubscribe(&breaks, &Breaks::Record);
    BattlefieldFixture::TearDown();
  }

  static engine::GameObject* BrickOnRay(glm::vec3 from, glm::vec3 direction) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(from, direction, hit, 10.f, engine::LayerMask::Bit(game::PhysicsLayers::kBrick))) return nullptr;
    return hit.gameObject();
  }

  // A bullet taken and placed as a turret does: the shooter stands at (x, kHeight, -2.6) facing +z.
  int Fire(bool isTarget, engine::GameObject* target, bool unstoppable, bool special = false, float x = 0.f,
           bool withPlayer = true) {
    shooter->transform().SetPosition({x, kHeight, -2.6f});
    const int slot = pool->GetBullet();
    Bullet& bullet = pool->bullet(slot);
    bullet.look = kLevel;
    bullet.position = {x, kHeight, -2.0f};
    bullet.ResetBullet();
    if (target) {
      target->GetComponent<engine::Collider>()->SetEnabled(false);  // reserved, as a turret's ray does
      bullet.Target = target->ref();
    }
    pool->Shoot(slot, isTarget, withPlayer ? &shooter->transform() : nullptr, unstoppable, special, kLevel);
    return slot;
  }
  bool Flying(int slot) const { return pool->bullet(slot).active; }

  std::set<engine::GameObject*> Broken() const {
    std::set<engine::GameObject*> out;
    for (engine::GameObject* b : {near, far, side})
      if (b && !b->activeSelf()) out.insert(b);
    return out;
  }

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

TEST_F(BulletPoolTest, AnAimedBulletBreaksOnlyItsReservedBrickOnArrival) {
  ASSERT_TRUE(near && far);
  const int bullet = Fire(true, far, false);
  Advance(0.5);
  EXPECT_EQ(Broken(), std::set<engine::GameObject*>{far});  // it flew through the near side untouched
  EXPECT_EQ(breaks.levels, std::vector<float>{kLevel});
  EXPECT_TRUE(pool->bullet(bullet).isHit);
  EXPECT_FALSE(Flying(bullet));
}

TEST_F(BulletPoolTest, AnUnaimedBulletBreaksTheFirstBrickItTouchesAndStopsThere) {
  ASSERT_TRUE(near);
  const int bullet = Fire(false, nullptr, false);
  ASSERT_TRUE(RunUntil([&] { return !Flying(bullet); }, 1.0));
  // One brick of the near wall, where the line meets it (that one or a neighbour it overlaps).
  EXPECT_EQ(breaks.levels, std::vector<float>{kLevel});
  ASSERT_EQ(breaks.positions.size(), 1u);
  EXPECT_LT(breaks.positions[0].z, -1.f);
  EXPECT_LT(std::fabs(breaks.positions[0].x), 0.3f);
  EXPECT_TRUE(far->activeSelf());
  EXPECT_EQ(pool->bullet(bullet).look, -1);  // no look in the pool
}

TEST_F(BulletPoolTest, AnUnstoppableBulletBreaksEveryBrickOnItsLineAndItsTargetSoonAfterFiring) {
  ASSERT_TRUE(near && far && side);
  const int bullet = Fire(true, side, true);
  Advance(0.1);
  EXPECT_FALSE(side->activeSelf());  // 0.05 s after firing, wherever it is
  Advance(0.5);
  EXPECT_EQ(Broken(), (std::set<engine::GameObject*>{near, far, side}));
  EXPECT_GE(breaks.levels.size(), 4u);  // both walls of the ring and more along the line
  EXPECT_TRUE(Flying(bullet));  // it flies on to 20 units past the axis
  ASSERT_TRUE(RunUntil([&] { return !Flying(bullet); }, 2.5));
}

struct FlightCase {
  const char* name;
  bool special;
  float seconds;  // from (5, h, -2) to (0, h, 2), missing the tower
};

class BulletFlightTest : public BulletPoolTest, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(BulletFlightTest, AMissEndsTwoUnitsPastTheAxisAtTheShootersSpeed) {
  const int bullet = Fire(false, nullptr, false, GetParam().special, 5.f);
  const glm::vec3 end(0.f, kHeight, 2.f);
  Advance(GetParam().seconds - 0.05);
  ASSERT_TRUE(Flying(bullet));
  EXPECT_LT(glm::distance(pool->bullet(bullet).position, end), 1.2f);
  Advance(0.1);
  EXPECT_FALSE(Flying(bullet));
  EXPECT_TRUE(breaks.levels.empty());
}

INSTANTIATE_TEST_SUITE_P(Shooters, BulletFlightTest,
                         ::testing::Values(FlightCase{"Turret", false, 6.403f / 10.f},
                                           FlightCase{"SpecialTurret", true, 6.403f / 18.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BulletPoolTest, ABulletWithNothingToFlyToGoesStraightBack) {
  const size_t freeBefore = pool->freeCount();
  const int aimless = Fire(true, nullptr, false);
  EXPECT_FALSE(Flying(aimless));
  const int orphan = Fire(false, nullptr, false, false, 0.f, false);
  EXPECT_FALSE(Flying(orphan));
  const int piercingOrphan = Fire(true, side, true, false, 0.f, false);
  EXPECT_FALSE(Flying(piercingOrphan));
  EXPECT_EQ(pool->freeCount(), freeBefore);
  EXPECT_EQ(aimless, orphan);  // the one just returned is the next one out
  Advance(0.2);
  EXPECT_TRUE(breaks.levels.empty());
}

// Slots added ahead of need go out in the order a dry pool would add them, so play is unchanged.
TEST_F(BulletPoolTest, WarmedSlotsGoOutAsADryPoolWouldMakeThem) {
  const int held = static_cast<int>(pool->size());
  while (pool->freeCount() > 0) pool->GetBullet();
  pool->WarmTo(held + 3);
  EXPECT_EQ(pool->freeCount(), 3u);
  const int first = pool->GetBullet();
  EXPECT_EQ(first, held);
  EXPECT_EQ(pool->GetBullet(), held + 1);
  pool->ReturnObj(first);
  EXPECT_EQ(pool->GetBullet(), first);
  EXPECT_EQ(pool->GetBullet(), held + 2);
  EXPECT_EQ(pool->GetBullet(), held + 3);  // dry again: grows by one
  EXPECT_EQ(pool->size(), static_cast<size_t>(held + 4));
}

TEST_F(BulletPoolTest, ABulletNeverBreaksABrickOfASlidingFloorByContact) {
  ASSERT_TRUE(near);
  game::TowerFloorController* floor = near->GetComponentInParent<game::TowerFloorController>();
  ASSERT_NE(floor, nullptr);
  floor->RePosBricks();
  session->Frames(1);
  const int bullet = Fire(false, nullptr, false);
  ASSERT_TRUE(RunUntil([&] { return !Flying(bullet); }, 1.0));
  EXPECT_TRUE(breaks.levels.empty());
  EXPECT_TRUE(near->activeSelf());
}

TEST_F(BulletPoolTest, ADryPoolMakesOneMoreBulletAndKeepsIt) {
  std::vector<int> taken;
  while (pool->freeCount() > 0) taken.push_back(pool->GetBullet());
  const size_t size = pool->size();
  const int extra = pool->GetBullet();
  EXPECT_EQ(pool->size(), size + 1);
  EXPECT_TRUE(Flying(extra));
  pool->ReturnObj(extra);
  pool->ReturnObj(extra);  // a second return of the same slot changes nothing
  EXPECT_EQ(pool->freeCount(), 1u);
  EXPECT_EQ(pool->GetBullet(), extra);
  EXPECT_EQ(pool->size(), size + 1);
}

struct FrameRateCase {
  const char* name;
  double frameSeconds;
  bool special;
};

class BulletFrameRateTest : public BulletPoolTest, public ::testing::WithParamInterface<FrameRateCase> {};

// A path longer than a brick is thick in one frame still meets the near wall: the whole path
// since the last frame is tested, not where the bullet happens to be.
TEST_P(BulletFrameRateTest, AnUnaimedBulletStopsAtTheNearWallHoweverFarItMovesPerFrame) {
  ASSERT_TRUE(near && far);
  const int bullet = Fire(false, nullptr, false, GetParam().special);
  for (int i = 0; i < 40 && Flying(bullet); ++i) session->engine().Frame(GetParam().frameSeconds);
  EXPECT_FALSE(Flying(bullet));
  ASSERT_EQ(breaks.positions.size(), 1u);
  EXPECT_LT(breaks.positions[0].z, -1.f);
  EXPECT_TRUE(far->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(FrameRates, BulletFrameRateTest,
                         ::testing::Values(FrameRateCase{"Turret60fps", 1.0 / 60.0, false},
                                           FrameRateCase{"Turret10fps", 0.1, false},
                                           FrameRateCase{"Special60fps", 1.0 / 60.0, true},
                                           FrameRateCase{"Special10fps", 0.1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BulletPoolTest, BulletsStandStillWhileTheGameIsHeld) {
  ASSERT_TRUE(far);
  const int bullet = Fire(true, far, false);
  Advance(0.05);
  const glm::vec3 held = pool->bullet(bullet).position;
  const game::PauseRegistry::Ticket hold = game::PauseRegistry::Open("BulletPoolTest");
  session->Frames(60);
  EXPECT_EQ(pool->bullet(bullet).position, held);
  EXPECT_TRUE(far->activeSelf());
  game::PauseRegistry::Close(hold);
  ASSERT_TRUE(RunUntil([&] { return !Flying(bullet); }, 1.0));
  EXPECT_FALSE(far->activeSelf());
}

// What the renderer is handed: one copy of the shown look per bullet in flight, and a trail
// that follows it; nothing for a bullet back in the pool.
struct DrawRecorder final : engine::InstancedDraw::MeshSink, engine::InstancedDraw::TrailSink {
  std::vector<glm::vec3> meshAt;
  std::vector<engine::Color> colors;
  std::vector<int> trailPoints;
  void Add(const engine::Mesh& mesh, const glm::mat4& model, const engine::Color& color, float) override {
    if (mesh) meshAt.push_back(glm::vec3(model[3]));
    colors.push_back(color);
  }
  void Add(const engine::TrailPath& path, const engine::TrailStyle&) override { trailPoints.push_back(path.count()); }
};

TEST_F(BulletPoolTest, EachBulletInFlightIsDrawnOnceWithItsLookAndATrail) {
  ASSERT_TRUE(far);
  const int aimed = Fire(true, far, false);
  const int wide = Fire(false, nullptr, false, false, 5.f);
  DrawRecorder frame;
  for (int i = 0; i < 6; ++i) {
    session->Frames(1);
    frame = {};
    pool->AddMeshes(frame);
    pool->AddTrails(frame, engine::Time::time());
  }
  ASSERT_EQ(frame.meshAt.size(), 2u);
  EXPECT_EQ(frame.meshAt[0], pool->bullet(aimed).position);
  EXPECT_EQ(frame.meshAt[1], pool->bullet(wide).position);
  EXPECT_EQ(frame.colors[0], pool->currentBullet()->looks[kLevel].color);
  ASSERT_EQ(frame.trailPoints.size(), 2u);
  EXPECT_GE(frame.trailPoints[0], 2);

  ASSERT_TRUE(RunUntil([&] { return !Flying(aimed) && !Flying(wide); }, 1.0));
  frame = {};
  pool->AddMeshes(frame);
  pool->AddTrails(frame, engine::Time::time());
  EXPECT_TRUE(frame.meshAt.empty());
  EXPECT_TRUE(frame.trailPoints.empty());
}

// A map started with many stored turrets fills its pools to what they keep busy at the peak.
class PoolWarmUpTest : public test::BattlefieldFixture {};

TEST_F(PoolWarmUpTest, AMapWithManyTurretsStartsWithPoolsSizedToThem) {
  LaunchWithTurrets(std::vector<int>(20, 1));
  engine::SceneManager& scene = engine::SceneManager::Get();
  const auto* bullets = scene.FindObjectOfType<game::BulletPool>();
  const auto* bursts = scene.FindObjectOfType<game::ExplosionPoolManagerAndroid>();
  const auto* coins = scene.FindObjectOfType<game::CoinPoolController>();
  ASSERT_TRUE(bullets && bursts && coins);
  EXPECT_EQ(bullets->size(), 20u * content::PoolWarmUp::kBulletsPerTurret);
  EXPECT_EQ(bursts->freeCount() + bursts->usedCount(), 20u * content::PoolWarmUp::kShredderBurstsPerTurret);
  EXPECT_EQ(coins->freeCount() + coins->usedCount(), 20u * content::PoolWarmUp::kCoinsPerTurret);
}

}  // namespace
