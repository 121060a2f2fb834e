// The map's roster: saved turrets, new turrets, the bonus turret, the special turret and the
// skill panel's numbers, in the real map scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Haptics.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/spline/SplineFollower.h"
#include "game/turrets/BattlefieldFixture.h"

namespace {

using game::LaserController;

// Adds two views of the running map to the battlefield fixture: the roster as a plain list of
// levels, and a lookup of top-level objects by name.
class LevelManagerTest : public test::BattlefieldFixture {
 protected:
  std::vector<int> LevelsInPlay() {
    std::vector<int> levels;
    for (auto& t : Roster().AllLasersInGame) levels.push_back(t->LaserLevel);
    return levels;
  }
  // Returns the first live match or null. Skipping destroyed objects lets a test take null to mean
  // that an effect has gone, even if its entry is still listed.
  static engine::GameObject* FindRoot(const std::string& name) {
    for (auto& root : engine::SceneManager::Get().GetActiveScene().roots())
      if (root->name() == name && !root->IsDestroyed()) return root.get();
    return nullptr;
  }
};

TEST_F(LevelManagerTest, AFirstVisitStartsWithOneLevelOneTurretAtTheStartOfTheCircle) {
  LaunchPlain();
  EXPECT_EQ(LevelsInPlay(), std::vector<int>{1});
  EXPECT_DOUBLE_EQ(Follower(0).percent(), 0.01);
  EXPECT_EQ(Follower(0).spline(), Routes().CircularSpline.Get());
  // Eight templates exist, which sets the range 1 to 8 that the clamping test relies on.
  EXPECT_EQ(Roster().LasersListInAsset.size(), 8u);
  EXPECT_EQ(Roster().LaserLevelRouteCountToMerge.at(8), 8);
}

TEST_F(LevelManagerTest, ASavedListComesBackInOrderOnTheCircle) {
  LaunchWithTurrets({3, 1, 1});
  EXPECT_EQ(LevelsInPlay(), (std::vector<int>{3, 1, 1}));
  ASSERT_EQ(Roster().AllLaserMovementParentsInGame.size(), 3u);
  // Only the levels come back from the saved list. Every turret starts again at 0.01 of the
  // circle, each under the holder of its own carrier.
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(Follower(i).percent(), 0.01);
    EXPECT_EQ(Carrier(i).CurrentSpineIndex, 0);
    EXPECT_EQ(Turret(i).transform().parent(), &Carrier(i).turretHolder());
  }
}

TEST_F(LevelManagerTest, AHandEditedListWithLevelsWithoutTemplatesIsClampedWithALogLine) {
  engine::LogCapture log;
  LaunchWithTurrets({3, 99, 0, -4});
  // Levels are clamped to 1 to 8, entry by entry: 99 becomes 8, while 0 and -4 become 1. No entry
  // is dropped, so the list keeps its length and order.
  EXPECT_EQ(LevelsInPlay(), (std::vector<int>{3, 8, 1, 1}));
  EXPECT_TRUE(log.Contains("No turret template for level 99; level 8 used"));
  EXPECT_TRUE(log.Contains("No turret template for level -4; level 1 used"));
  session->Frames(60);  // and the map plays on
}

TEST_F(LevelManagerTest, ACorruptSavedListStillStartsTheMapWithOneTurret) {
  engine::LogCapture log;
  Start();
  // The bad text goes in after Start() and before the frames that lead to the map, so it is what
  // the map scene reads.
  engine::Preferences::SetString("LevelList1", "not base64 at all");
  session->Frames(kFramesToMap);
  EXPECT_EQ(LevelsInPlay(), std::vector<int>{1});
  EXPECT_TRUE(log.Contains("Corrupt preference file for LevelList1"));
  EXPECT_TRUE(log.Contains("one level-1 turret used"));
}

TEST_F(LevelManagerTest, TheRosterComesBackAfterARelaunchWithoutTheSpecialTurret) {
  LaunchWithTurrets({2, 1});
  // The added turret makes the roster 2, 1, 1 and is expected after the relaunch. The special
  // turret spawned next must leave no trace in the saved list.
  Roster().CheckSpawnLaser();
  ASSERT_NE(Roster().SpawnSpecialLaser(), nullptr);
  session->Frames(10);
  Relaunch();
  EXPECT_EQ(LevelsInPlay(), (std::vector<int>{2, 1, 1}));
}

TEST_F(LevelManagerTest, AddTurretPutsALevelOneTurretAtATenthOfTheCircle) {
  LaunchWithTurrets({2});
  Roster().CheckSpawnLaser();
  EXPECT_EQ(LevelsInPlay(), (std::vector<int>{2, 1}));
  EXPECT_DOUBLE_EQ(Follower(1).percent(), 0.1);
  EXPECT_FALSE(Carrier(1).ShouldFollowSpline);  // it waits for room first
}

TEST_F(LevelManagerTest, TheBonusTurretShowsAtTheMergePointThenFliesIntoItsCarrier) {
  LaunchWithTurrets({1});
  LaserController* bonus = Roster().SpawnNewLaser(0.1, 2, true, true);
  ASSERT_NE(bonus, nullptr);
  EXPECT_EQ(Roster().AllLasersInGame.back().Get(), bonus);
  // The new turret is in the roster at once, but IsMerging stays true until its flight ends. Until
  // then it has no parent and stands at the merge point, not on its carrier.
  EXPECT_TRUE(bonus->IsMerging);
  EXPECT_EQ(bonus->transform().parent(), nullptr);
  const glm::vec3 mergePoint = FindRoot("MergeHolder")->transform().position();
  EXPECT_NEAR(glm::distance(bonus->transform().position(), mergePoint), 0.f, 1e-4f);

  session->Frames(33);  // 0.55 s
  EXPECT_NEAR(bonus->transform().localScale().x, 0.68f, 0.01f);
  EXPECT_TRUE(bonus->IsMerging);
  EXPECT_TRUE(RunUntil([&] { return !bonus->IsMerging; }, 1.0));
  // IsMerging clears before the turret has fully settled, so 40 more frames pass before the place
  // and scale in the carrier are checked.
  session->Frames(40);
  EXPECT_EQ(bonus->transform().parent(), &bonus->ParentLaserMovementController->turretHolder());
  EXPECT_NEAR(glm::length(bonus->transform().localPosition()), 0.f, 1e-3f);
  EXPECT_NEAR(bonus->transform().localScale().x, 1.f, 1e-3f);
}

TEST_F(LevelManagerTest, TheSpecialTurretFiresWithoutAimingThenLeavesWithABurst) {
  LaunchWithTurrets({1});
  Turret(0).IsMerging = true;  // keep the ordinary turret quiet
  // Haptic counts are global, so they are cleared before the shots are counted. With the ordinary
  // turret kept quiet, the soft impacts counted below come from the special one.
  engine::Haptics::ResetCounts();
  LaserController* special = Roster().SpawnSpecialLaser();
  ASSERT_NE(special, nullptr);
  // The special turret is in neither roster list, so both still hold just the ordinary turret.
  EXPECT_EQ(Roster().AllLasersInGame.size(), 1u);
  EXPECT_EQ(Roster().AllLaserMovementParentsInGame.size(), 1u);
  EXPECT_TRUE(special->IsSpecialTurret());
  EXPECT_EQ(special->LaserLevel, 0);
  EXPECT_FLOAT_EQ(special->RouteFollower->followSpeed, 6.f);
  // The raw pointer must not be used once the turret has been destroyed. This handle turns false
  // at that point, which is how the test sees it leave.
  engine::Ref<LaserController> ref = special->RefTo(special);

  session->Frames(60);
  EXPECT_GT(engine::Haptics::Count(engine::HapticType::Soft), 5);  // one soft impact per shot
  EXPECT_GT(special->RouteFollower->percent(), 0.05);               // it never waits for room

  // Its end starts 0.25 s + 15 s after its first frame; the carrier goes 0.45 s later.
  Advance(0.25 + 15.0 - 1.0 - 0.1);
  // One second of frames plus the 14.15 just advanced make 15.15 seconds, 0.1 before the end
  // begins at 15.25. The turret must still be there and not yet leaving.
  EXPECT_TRUE(ref);
  EXPECT_FALSE(ref->IsMerging);
  // The carrier goes at about 15.25 + 0.45 = 15.7 seconds, some 0.55 from here, so the one-second
  // limit leaves room.
  EXPECT_TRUE(RunUntil([&] { return !ref; }, 1.0));
  EXPECT_NE(FindRoot("SpecialLaserExplode"), nullptr);
  session->Frames(40);
  EXPECT_EQ(FindRoot("SpecialLaserExplode"), nullptr);  // shrunk away and gone
}

// The turrets in play, followed by the three results expected in the roster once the skill panel
// opens.
struct SkillCase {
  const char* name;
  std::vector<int> levels;
  bool allMax;
  int bonusLevel;
  int levelUpLevel;
};

class SkillThingsTest : public LevelManagerTest, public ::testing::WithParamInterface<SkillCase> {};

TEST_P(SkillThingsTest, TheSkillPanelLearnsWhatTheTurretSkillsWouldDo) {
  LaunchWithTurrets(GetParam().levels);
  // Raising the event is what makes the roster work out the three values, so they are read only
  // after it.
  game::EventManager::OnOpenSkillUi.Raise();
  EXPECT_EQ(Roster().AllTurretsMaxLevel, GetParam().allMax);
  EXPECT_EQ(Roster().BonusTurretSkillLevel, GetParam().bonusLevel);
  EXPECT_EQ(Roster().TurretLevelUpLevel, GetParam().levelUpLevel);
}

// In these rows the bonus level is one below the best turret but at least 1: 7 gives 6, 6 gives 5,
// and 1 stays 1. The level-up value is the lowest turret's level, so 2, 7, 4 gives 2.
INSTANTIATE_TEST_SUITE_P(Levels, SkillThingsTest,
                         ::testing::Values(SkillCase{"SixFiveFive", {6, 5, 5}, true, 5, 5},
                                           SkillCase{"SingleLevelOne", {1}, false, 1, 1},
                                           SkillCase{"Mixed", {2, 7, 4}, false, 6, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
