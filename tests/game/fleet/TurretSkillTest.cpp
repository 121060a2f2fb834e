// The two skills that change turrets, as the skill panel sends them: the level-up skill turns
// one turret of the lowest level into the next level on the same carrier; the bonus-turret
// skill adds a turret one level below the best, flown in from the merge point.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "game/tower/TowerFloorController.h"
#include "game/fleet/EconomyFixture.h"

namespace {

using game::LaserController;
using game::SkillSettings;

// Drives the roster through the skill event alone: the tests launch a map with chosen turrets,
// raise OnUseSkill, then read back the levels in play, the carriers and what the probe recorded.
// Level lists are compared in roster order, so they also show that a replacement or a new turret
// joins at the end. Frames are run only where something takes time, such as growth, flight or
// removal; everything else is checked right after the raise, because the roster changes within it.
class TurretSkillTest : public test::EconomyFixture {
 protected:
  // The event gets the address of a local copy, so the pointer holds only while the raise runs; a
  // listener that kept it would dangle.
  void UseSkill(SkillSettings::SkillTypes type) {
    const SkillSettings skill = Skill(type);
    game::EventManager::OnUseSkill.Raise(&skill, 20.f);
  }
  static int ChildrenNamed(engine::Transform& parent, const std::string& name) {
    int n = 0;
    // Looks at direct children only, and passes over an object already marked destroyed that still
    // hangs on its parent.
    for (int i = 0; i < parent.childCount(); ++i)
      if (parent.GetChild(i).gameObject().name() == name && !parent.GetChild(i).gameObject().IsDestroyed()) ++n;
    return n;
  }
};

TEST_F(TurretSkillTest, LevelUpRaisesTheEarliestTurretOfTheLowestLevelOnItsCarrier) {
  LaunchMap({.turrets = {2, 1, 1}, .levelRecord = R"({"LaserCount":3})"});
  session->Frames(40);
  // Index 1 is the first of the two level-1 turrets. Once it is replaced, the other one moves up
  // to index 1 and the raised turret is appended, which turns {2, 1, 1} into {2, 1, 2}.
  engine::Ref<LaserController> old = Roster().AllLasersInGame[1];
  game::LaserMovementController* carrier = old->ParentLaserMovementController.Get();
  const double percent = carrier->PlayerSplineFollower->percent();

  UseSkill(SkillSettings::SkillTypes::TurretLevelUp);
  EXPECT_EQ(LevelsInPlay(), (std::vector<int>{2, 1, 2}));
  LaserController& raised = Turret(2);
  EXPECT_EQ(raised.ParentLaserMovementController.Get(), carrier);
  EXPECT_EQ(raised.transform().parent(), &carrier->turretHolder());
  EXPECT_NEAR(glm::length(raised.transform().localPosition()), 0.f, 1e-5f);
  EXPECT_NEAR(raised.transform().localScale().x, 0.25f, 1e-4f);
  EXPECT_EQ(ChildrenNamed(carrier->transform(), "LevelUpParticle"), 1);
  EXPECT_TRUE(carrier->ShouldFollowSpline);
  EXPECT_FLOAT_EQ(Level().LaserCount, 3.f);  // one turret replaced another

  // The old turret leaves the roster at once, but its object goes only with the next frame, so the
  // reference is checked after one.
  session->Frames(1);
  EXPECT_FALSE(old);
  session->Frames(15);
  EXPECT_NEAR(raised.transform().localScale().x, 1.f, 1e-3f);
  EXPECT_GT(carrier->PlayerSplineFollower->percent(), percent);  // it rides on where it was
  session->Frames(120);
  EXPECT_EQ(ChildrenNamed(carrier->transform(), "LevelUpParticle"), 0);  // the glow removed itself
}

TEST_F(TurretSkillTest, LevelUpBreaksTheBrickTheOldTurretHadReserved) {
  LaunchMap({.turrets = {1}});
  engine::Collider* brick = BrickUnder(kOnTower);
  ASSERT_NE(brick, nullptr);
  brick->SetEnabled(false);  // as the turret's aiming ray reserves it
  Turret(0).Hit = brick->gameObject().ref();
  auto* floor = brick->gameObject().GetComponentInParent<game::TowerFloorController>();
  const int broken = floor->counterBrokenBrick();

  // No frame runs between the skill and the checks: the level-up itself has to break the brick, as
  // the old turret will never fire the shot it was reserved for.
  UseSkill(SkillSettings::SkillTypes::TurretLevelUp);
  EXPECT_FALSE(brick->gameObject().activeSelf());
  EXPECT_EQ(floor->counterBrokenBrick(), broken + 1);
  EXPECT_EQ(probe->brickLevels, std::vector<float>{1.f});  // with the old turret's level
}

TEST_F(TurretSkillTest, LevelUpWithEveryTurretAtTheTopLevelChangesNothing) {
  LaunchMap({.turrets = {8, 8}});
  engine::LogCapture log;
  UseSkill(SkillSettings::SkillTypes::TurretLevelUp);
  EXPECT_EQ(LevelsInPlay(), (std::vector<int>{8, 8}));
  EXPECT_TRUE(log.Contains("no turret template above level 8"));
}

TEST_F(TurretSkillTest, LevelUpWorksOutTheMergeButtonAgain) {
  LaunchMap({.turrets = {1, 1, 1}, .levelRecord = R"({"RouteLevel":2})"});
  ASSERT_TRUE(Roster().ShouldMergeButtonActive);
  UseSkill(SkillSettings::SkillTypes::TurretLevelUp);
  EXPECT_FALSE(Roster().ShouldMergeButtonActive);  // two level-1 turrets are left
  EXPECT_EQ(probe->mergeButton.back(), std::make_pair(false, false));
}

TEST_F(TurretSkillTest, LevelUpOfTheTurretAMergeIsFlyingHomeEndsThatMerge) {
  LaunchMap({.turrets = {1, 1, 1}, .levelRecord = R"({"RouteLevel":2})"});
  Roster().MergeLasers();
  // Gathering and circling take a little over two seconds, so 3 s is enough to reach the
  // completion, while the merged turret has yet to fly home.
  ASSERT_TRUE(RunUntil([] { return Roster().mergedTurret() != nullptr; }, 3.0));
  UseSkill(SkillSettings::SkillTypes::TurretLevelUp);  // the merged level-2 turret is the only one
  EXPECT_EQ(LevelsInPlay(), std::vector<int>{3});
  EXPECT_FALSE(Roster().isMerging());
  // 90 frames are 1.5 s, long enough for the growth, the hover and the flight of the replaced
  // turret to have come due.
  session->Frames(90);  // the late steps of the finished merge do nothing
  EXPECT_EQ(LevelsInPlay(), std::vector<int>{3});
  EXPECT_FALSE(Roster().isMerging());
  EXPECT_FALSE(Turret(0).IsMerging);
}

TEST_F(TurretSkillTest, BonusTurretComesOneLevelBelowTheBestFromTheMergePoint) {
  LaunchMap({.turrets = {3, 1}, .levelRecord = R"({"LaserCount":2})"});
  UseSkill(SkillSettings::SkillTypes::BonusTurret);
  EXPECT_EQ(LevelsInPlay(), (std::vector<int>{3, 1, 2}));
  LaserController& bonus = Turret(2);
  EXPECT_TRUE(bonus.IsMerging);
  EXPECT_NEAR(glm::distance(bonus.transform().position(), Roster().mergeHolder()->transform().position()), 0.f,
              1e-4f);
  // Three turrets are in play but the count stays at 2: a bonus turret is not counted as a bought
  // one.
  EXPECT_FLOAT_EQ(Level().LaserCount, 2.f);
  EXPECT_TRUE(RunUntil([&] { return !bonus.IsMerging; }, 2.0));
}

TEST_F(TurretSkillTest, BonusTurretBesideASingleLevelOneTurretIsLevelOne) {
  // The default setup has one level-1 turret. One level below it would be 0, so the result is held
  // at 1.
  LaunchMap({});
  UseSkill(SkillSettings::SkillTypes::BonusTurret);
  EXPECT_EQ(LevelsInPlay(), (std::vector<int>{1, 1}));
}

TEST_F(TurretSkillTest, OtherSkillsLeaveTheRosterAlone) {
  LaunchMap({.turrets = {2, 1}});
  for (auto type : {SkillSettings::SkillTypes::DoubleShoot, SkillSettings::SkillTypes::TowerAutoRotate,
                    SkillSettings::SkillTypes::HoleTurrets, SkillSettings::SkillTypes::MultipleClickArea,
                    SkillSettings::SkillTypes::MaxFireRate, SkillSettings::SkillTypes::SpecialRoute})
    UseSkill(type);
  // A raise without a skill must be ignored too, not dereferenced.
  game::EventManager::OnUseSkill.Raise(nullptr, 20.f);
  EXPECT_EQ(LevelsInPlay(), (std::vector<int>{2, 1}));
}

}  // namespace
