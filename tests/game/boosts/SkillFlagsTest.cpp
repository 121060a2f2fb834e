// The four skills the tap controller switches, as the skill panel sends them in the real map
// scene: each flag is on for the skill's time; the income multipliers stack and unwind.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/time/Time.h"
#include "game/fleet/EconomyFixture.h"

namespace {

using game::SkillSettings;
using Type = SkillSettings::SkillTypes;

// Sends skills over the event channel, as the skill panel does, and watches the controller's flags
// and the roster's income multiplier switch on and run out. DoubleShoot and MaxFireRate each add
// 0.5 to the multiplier while they run, and each timer takes back its own share. The tests step
// the clock to either side of a skill's end to catch both states. This accessor is a free function
// so that the parameter lambdas, which exist before any map does, can look up the controller at
// the time they are called.
game::GodController& Controller() { return *game::GodController::Instance(); }

class SkillFlagsTest : public test::EconomyFixture {
 protected:
  void UseSkill(Type type, float seconds) {
    // The settings live only until this function returns, so a handler must not keep the pointer
    // it is given.
    const SkillSettings skill = Skill(type);
    game::EventManager::OnUseSkill.Raise(&skill, seconds);
  }
  static float Multiplier() { return Roster().IncomeRateMultiplier; }
};

TEST_F(SkillFlagsTest, DoubleShootThenMaxFireRateStackTheirIncomeAndUnwindToOne) {
  LaunchMap({.turrets = {1, 2}});
  game::LaserController& turret = Turret(0);
  // Taken before any skill runs, so the last check can prove that the interval comes back to
  // exactly this value.
  const float defaultInterval = turret.defaultShootFrequency();

  UseSkill(Type::DoubleShoot, 10.f);
  EXPECT_TRUE(God().IsDoubleShootBoostActive);
  EXPECT_FLOAT_EQ(Multiplier(), 1.5f);
  Advance(5.0);
  UseSkill(Type::MaxFireRate, 10.f);
  // The shares are added, not multiplied: 1 + 0.5 + 0.5 is 2, where 1.5 times 1.5 would be 2.25.
  EXPECT_FLOAT_EQ(Multiplier(), 2.f);
  EXPECT_TRUE(God().IsFireRateUpgradeOn);
  EXPECT_FLOAT_EQ(God().FireRateMultiplier, 4.f);
  EXPECT_FLOAT_EQ(turret.shootFrequency(), turret.speedUpShootFrequency() / 4.f);  // recomputed at once

  // The income step pays by the stacked multiplier.
  ASSERT_TRUE(RunToIncomeStep());
  // The turrets of level 1 and 2 bring in 1 and 5, so the step pays 6 times 2, which is 12.
  EXPECT_FLOAT_EQ(Roster().IncomeRate, (1.f + 5.f) * 2.f);

  // DoubleShoot began 5 s before MaxFireRate, so it ends first. The wait for the income step adds
  // a little time to both, which the margins allow for.
  Advance(5.1);  // DoubleShoot's time is up
  EXPECT_FALSE(God().IsDoubleShootBoostActive);
  EXPECT_FLOAT_EQ(Multiplier(), 1.5f);
  EXPECT_TRUE(God().IsFireRateUpgradeOn);
  Advance(5.0);  // and MaxFireRate's
  EXPECT_FLOAT_EQ(Multiplier(), 1.f);
  EXPECT_FALSE(God().IsFireRateUpgradeOn);
  EXPECT_FLOAT_EQ(God().FireRateMultiplier, 1.f);
  EXPECT_FLOAT_EQ(turret.shootFrequency(), defaultInterval);
}

// The flag is a function and not a value because it has to be read several times, on a controller
// that is created by each test's launch.
struct FlagCase {
  const char* name;
  Type type;
  std::function<bool()> flag;
};

class SkillFlagTest : public SkillFlagsTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(SkillFlagTest, TheFlagIsOnForTheSkillsTimeOnly) {
  const FlagCase& c = GetParam();
  LaunchMap({});
  ASSERT_FALSE(c.flag());
  UseSkill(c.type, 3.f);
  EXPECT_TRUE(c.flag());
  // The 3 s timer is checked at 2.9 s and at 3.1 s.
  Advance(2.9);
  EXPECT_TRUE(c.flag());
  Advance(0.2);
  EXPECT_FALSE(c.flag());
  EXPECT_FLOAT_EQ(Multiplier(), 1.f);
}

INSTANTIATE_TEST_SUITE_P(
    Skills, SkillFlagTest,
    ::testing::Values(FlagCase{"DoubleShoot", Type::DoubleShoot, [] { return Controller().IsDoubleShootBoostActive; }},
                      FlagCase{"HoleTurrets", Type::HoleTurrets, [] { return Controller().IsBulletsUnstoppable; }},
                      FlagCase{"MultipleClickArea", Type::MultipleClickArea,
                               [] { return Controller().isMultipleAreaClick(); }},
                      FlagCase{"MaxFireRate", Type::MaxFireRate, [] { return Controller().IsFireRateUpgradeOn; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkillFlagsTest, TheSameSkillPickedAgainWhileItRunsLastsUntilTheLaterTimerEnds) {
  LaunchMap({});
  UseSkill(Type::HoleTurrets, 10.f);
  UseSkill(Type::DoubleShoot, 10.f);
  Advance(5.0);
  // The second timers end at 15 s, the first at 10 s. At 10.1 s the first DoubleShoot has given
  // back its 0.5, leaving 1.5, but the flags stay on for the later timer; at 15.1 s all is back to
  // normal.
  UseSkill(Type::HoleTurrets, 10.f);
  UseSkill(Type::DoubleShoot, 10.f);
  EXPECT_FLOAT_EQ(Multiplier(), 2.f);
  Advance(5.1);
  EXPECT_TRUE(God().IsBulletsUnstoppable);
  EXPECT_TRUE(God().IsDoubleShootBoostActive);
  EXPECT_FLOAT_EQ(Multiplier(), 1.5f);
  Advance(5.0);
  EXPECT_FALSE(God().IsBulletsUnstoppable);
  EXPECT_FALSE(God().IsDoubleShootBoostActive);
  EXPECT_FLOAT_EQ(Multiplier(), 1.f);
}

TEST_F(SkillFlagsTest, SkillTimersStandStillWhileTheGameIsFrozen) {
  LaunchMap({});
  UseSkill(Type::MaxFireRate, 2.f);
  engine::Time::SetTimeScale(0.f);  // the skill panel or a video is open
  // Fifteen times the skill's length passes at scale 0 without using up any of it; the 2 s start
  // to count once the scale is 1 again.
  Advance(30.0);
  EXPECT_TRUE(God().IsFireRateUpgradeOn);
  engine::Time::SetTimeScale(1.f);
  Advance(2.1);
  EXPECT_FALSE(God().IsFireRateUpgradeOn);
}

TEST_F(SkillFlagsTest, SkillsOfOtherHandlersChangeNothingHere) {
  LaunchMap({});
  // These four are raised on the same channel, so the tap controller has to ignore types that are
  // not its own.
  for (Type type : {Type::TowerAutoRotate, Type::BonusTurret, Type::TurretLevelUp, Type::SpecialRoute})
    UseSkill(type, 5.f);
  EXPECT_FALSE(God().IsDoubleShootBoostActive);
  EXPECT_FALSE(God().IsBulletsUnstoppable);
  EXPECT_FALSE(God().IsFireRateUpgradeOn);
  EXPECT_FALSE(God().isMultipleAreaClick());
  EXPECT_FLOAT_EQ(God().FireRateMultiplier, 1.f);
  EXPECT_FLOAT_EQ(Multiplier(), 1.f);
}

}  // namespace
