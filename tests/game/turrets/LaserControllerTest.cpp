// Turrets in the real map scene: their shooting rhythm by level, waiting for room, aiming
// at and breaking bricks, reserving bricks, and the tap speed-up.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/spline/SplineFollower.h"
#include "game/boosts/GodController.h"
#include "game/turrets/BattlefieldFixture.h"

namespace {

using game::LaserController;

class LaserControllerTest : public test::BattlefieldFixture {
 protected:
  // The game starts with fresh channels, so the break counter listens from then on.
  void LaunchTurrets(const std::vector<int>& levels) {
    LaunchWithTurrets(levels);
    game::EventManager::OnBrickParticlePlayer.Subscribe(&breaks, &Breaks::Count);
  }
  void TearDown() override {
    game::EventManager::OnBrickParticlePlayer.Unsubscribe(&breaks, &Breaks::Count);
    BattlefieldFixture::TearDown();
  }

  struct Breaks {
    std::vector<float> levels;
    void Count(glm::vec3, const engine::Material*, glm::vec3, float level) { levels.push_back(level); }
  } breaks;
};

struct RhythmCase {
  int level;
  float normal;
  float spedUp;
};

class ShootRhythmTest : public LaserControllerTest, public ::testing::WithParamInterface<RhythmCase> {};

TEST_P(ShootRhythmTest, HigherLevelsShootMoreOftenDownToAFloor) {
  LaunchTurrets({GetParam().level});
  EXPECT_FLOAT_EQ(Turret(0).defaultShootFrequency(), GetParam().normal);
  EXPECT_FLOAT_EQ(Turret(0).speedUpShootFrequency(), GetParam().spedUp);
  EXPECT_FLOAT_EQ(Turret(0).shootFrequency(), GetParam().normal);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShootRhythmTest,
                         ::testing::Values(RhythmCase{1, 1.25f, 0.3125f}, RhythmCase{2, 1.f, 0.25f},
                                           RhythmCase{4, 0.5f, 0.125f}, RhythmCase{5, 0.25f, 0.0625f},
                                           RhythmCase{7, 0.2f, 0.05f}, RhythmCase{8, 0.2f, 0.05f}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST_F(LaserControllerTest, SavedTurretsWaitForRoomThenLapShootAndBreakBricks) {
  LaunchTurrets({3, 1, 1});
  EXPECT_TRUE(Carrier(0).ShouldFollowSpline);
  EXPECT_FALSE(Carrier(1).ShouldFollowSpline);
  EXPECT_FALSE(Carrier(2).ShouldFollowSpline);

  // The second starts once the first has cleared a fifth of the circle; the third after it.
  ASSERT_TRUE(RunUntil([] { return Carrier(1).ShouldFollowSpline; }, 5.0));
  EXPECT_GT(Follower(0).percent(), 0.2);
  EXPECT_FALSE(Carrier(2).ShouldFollowSpline);
  EXPECT_DOUBLE_EQ(Follower(2).percent(), 0.01);
  ASSERT_TRUE(RunUntil([] { return Carrier(2).ShouldFollowSpline; }, 5.0));
  EXPECT_GT(Follower(1).percent(), 0.2);

  // A lap of the circle later every turret has fired, each break carrying its level.
  bool wrapped = false;
  double last = Follower(0).percent();
  ASSERT_TRUE(RunUntil(
      [&] {
        wrapped |= Follower(0).percent() < last;
        last = Follower(0).percent();
        return wrapped;
      },
      10.0));
  const std::set<float> levels(breaks.levels.begin(), breaks.levels.end());
  EXPECT_EQ(levels, (std::set<float>{1.f, 3.f}));
  EXPECT_GE(breaks.levels.size(), 15u);
}

TEST_F(LaserControllerTest, TwoTurretsSideBySideNeverReserveTheSameBrick) {
  LaunchTurrets({1, 1});
  // Both stand at the same spot and count in step, so they aim in the same frame.
  for (size_t i = 0; i < 2; ++i) {
    Carrier(i).ShouldFollowSpline = true;
    Follower(i).follow = false;
  }
  ASSERT_TRUE(RunUntil([] { return Turret(0).isShooting() && Turret(1).isShooting(); }, 3.0));
  engine::GameObject* first = Turret(0).Hit.Get();
  engine::GameObject* second = Turret(1).Hit.Get();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_FALSE(first->GetComponent<engine::Collider>()->enabled());
  EXPECT_FALSE(second->GetComponent<engine::Collider>()->enabled());

  // Both volleys land: two bricks break.
  ASSERT_TRUE(RunUntil([&] { return breaks.levels.size() >= 2; }, 1.0));
  EXPECT_FALSE(first->activeSelf());
  EXPECT_FALSE(second->activeSelf());
}

TEST_F(LaserControllerTest, TappingSpeedsTurretsUpUnlessTheFireRateSkillHoldsTheirRhythm) {
  LaunchTurrets({1});
  game::GodController& god = *game::GodController::Instance();
  god.FollowSpeed = 4;
  game::EventManager::OnMouseInput.Raise(true);
  EXPECT_FLOAT_EQ(Turret(0).shootFrequency(), 0.3125f);
  EXPECT_FLOAT_EQ(Follower(0).followSpeed, 4.f);

  god.FollowSpeed = 2;
  game::EventManager::OnMouseInput.Raise(false);
  EXPECT_FLOAT_EQ(Turret(0).shootFrequency(), 1.25f);
  EXPECT_FLOAT_EQ(Follower(0).followSpeed, 2.f);

  // The fire-rate skill: four times the multiplier, and speed changes leave the rhythm alone.
  god.FireRateMultiplier = 4;
  god.IsFireRateUpgradeOn = true;
  Turret(0).FireRateCalculate();
  EXPECT_FLOAT_EQ(Turret(0).shootFrequency(), 0.3125f / 4.f);
  game::EventManager::OnMouseInput.Raise(false);
  EXPECT_FLOAT_EQ(Turret(0).shootFrequency(), 0.3125f / 4.f);
}

TEST_F(LaserControllerTest, AMergingTurretHoldsItsFire) {
  LaunchTurrets({5});
  Turret(0).IsMerging = true;
  Advance(3.0);
  EXPECT_TRUE(breaks.levels.empty());
  Turret(0).IsMerging = false;
  ASSERT_TRUE(RunUntil([&] { return !breaks.levels.empty(); }, 1.0));
  EXPECT_FLOAT_EQ(breaks.levels.front(), 5.f);
}

}  // namespace
