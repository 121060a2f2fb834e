// Three turrets of one level merging into one of the next, frame by frame in the real map
// scene: gathering, circling, completion, the flight into the second turret's carrier and the
// merge button worked out again; which turrets merge; the route lock; first-time news.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRegistry.h"
#include "game/core/GameManager.h"
#include "game/fleet/UpgradeRules.h"
#include "game/fleet/EconomyFixture.h"

namespace {

using game::LaserController;
using game::LaserMovementController;

class MergeTest : public test::EconomyFixture {
 protected:
  static glm::vec3 MergePoint() { return Roster().mergeHolder()->transform().position(); }
  static glm::vec3 GatherPoint(float radians, float radius) {
    return MergePoint() + glm::vec3(std::sin(radians) * radius, 0.f, std::cos(radians) * radius);
  }
  static float DistanceToMergePoint(const LaserController& t) {
    return glm::distance(t.transform().position(), MergePoint());
  }
  bool RunMergeToEnd() {
    if (!RunUntil([] { return !Roster().isMerging(); }, 5.0)) return false;
    session->Frames(2);  // the button is worked out again a frame later
    return true;
  }
  static float FacingYaw(const LaserController& t) { return engine::EulerAngles(t.transform().rotation()).y; }
};

TEST_F(MergeTest, ThreeLevelOneTurretsBecomeALevelTwoTurretOnTheSecondTurretsCarrier) {
  LaunchMap({.turrets = {1, 1, 1}, .levelRecord = R"({"RouteLevel":2,"LaserCount":3})", .money = 1000});
  session->Frames(40);  // past the turrets' appearance
  ASSERT_TRUE(Roster().ShouldMergeButtonActive);
  std::vector<engine::Ref<LaserController>> merging = Roster().AllLasersInGame;
  std::vector<engine::Ref<LaserMovementController>> carriers;
  for (auto& t : merging) carriers.push_back(t->ParentLaserMovementController);
  const float radius = Roster().Radius;
  const float spin = Roster().RotateSpeed;

  // --- start: the button goes off, the three leave play, two carriers go.
  ASSERT_FALSE(game::UpgradeRules::Perform(game::HudAction::Merge));
  const int upgradesAtStart = probe->upgrades;
  // Every frame until the completion: an income step then pays nothing for the three.
  int incomeSteps = 0;
  int lastIncomeChanges = probe->incomeChanges;
  auto step = [&] {
    session->Frames(1);
    if (probe->incomeChanges == lastIncomeChanges) return;
    lastIncomeChanges = probe->incomeChanges;
    ++incomeSteps;
    EXPECT_FLOAT_EQ(Roster().DefaultIncomeRate, 0.f);
  };
  EXPECT_TRUE(Roster().isMerging());
  EXPECT_FALSE(Roster().ShouldMergeButtonActive);
  EXPECT_EQ(probe->mergeButton.back(), std::make_pair(false, false));
  EXPECT_EQ(probe->firstTimeMerges, 1);
  EXPECT_TRUE(Roster().AllLasersInGame.empty());
  ASSERT_EQ(Roster().Distinct.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Roster().Distinct[i].Get(), merging[i].Get());
    EXPECT_TRUE(merging[i]->IsMerging);
    EXPECT_EQ(merging[i]->transform().parent(), nullptr);
  }
  ASSERT_EQ(Roster().AllLaserMovementParentsInGame.size(), 1u);
  EXPECT_EQ(Roster().AllLaserMovementParentsInGame[0].Get(), carriers[1].Get());
  EXPECT_FLOAT_EQ(Level().LaserCount, 3.f);  // counted down only at the completion
  EXPECT_EQ(game::UpgradeRules::WhyNot(game::HudAction::Merge).value_or(""), "a merge is running");
  step();
  EXPECT_FALSE(carriers[0]);
  EXPECT_FALSE(carriers[2]);
  EXPECT_TRUE(carriers[1]);

  // --- gathering: 0.35 s, straight to three points round the merge point (angles in radians).
  const float angles[3] = {-90.f, 0.f, 90.f};
  float lastDistance[3];
  for (size_t i = 0; i < 3; ++i)
    lastDistance[i] = glm::distance(merging[i]->transform().position(), GatherPoint(angles[i], radius));
  int gatherFrames = 1;
  while (!Roster().shouldTurretStartRotate() && gatherFrames < 40) {
    for (size_t i = 0; i < 3; ++i) {
      const float d = glm::distance(merging[i]->transform().position(), GatherPoint(angles[i], radius));
      EXPECT_LE(d, lastDistance[i] + 1e-4f) << "turret " << i << " frame " << gatherFrames;
      lastDistance[i] = d;
    }
    step();
    ++gatherFrames;
  }
  EXPECT_GE(gatherFrames, 20);
  EXPECT_LE(gatherFrames, 23);
  ASSERT_TRUE(Roster().shouldTurretStartRotate());

  // --- circling: the spin grows twelvefold in 0.75 s, then the circle shrinks to a point in 1 s.
  // At first the turrets keep to the circle; they face (0, 180, 0) throughout.
  for (int f = 0; f < 10; ++f) {
    step();
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_NEAR(DistanceToMergePoint(*merging[i]), radius, 0.02f) << "turret " << i << " frame " << f;
      EXPECT_NEAR(std::fabs(FacingYaw(*merging[i])), 180.f, 0.5f);
    }
  }
  EXPECT_GT(Roster().rotateList[1], 0.1f);  // the angles advance
  EXPECT_GT(Roster().RotateSpeed, spin);
  EXPECT_FLOAT_EQ(Roster().Radius, radius);
  for (int f = 0; f < 40; ++f) step();  // 0.83 s into the circling
  EXPECT_NEAR(Roster().RotateSpeed, spin * 12.f, spin * 0.05f);
  EXPECT_LT(Roster().Radius, radius);

  float lastRadius = Roster().Radius;
  int circlingFrames = 0;
  while (probe->upgrades == upgradesAtStart && circlingFrames < 90) {
    EXPECT_LE(Roster().Radius, lastRadius);
    lastRadius = Roster().Radius;
    step();
    ++circlingFrames;
  }
  EXPECT_GE(incomeSteps, 2);  // two seconds of merging

  // --- completion: the count drops by two and the level-2 turret appears at the merge point.
  ASSERT_EQ(probe->upgrades, upgradesAtStart + 1);
  EXPECT_FALSE(Roster().shouldTurretStartRotate());
  EXPECT_FLOAT_EQ(Roster().Radius, 0.f);
  EXPECT_FLOAT_EQ(Level().LaserCount, 1.f);
  EXPECT_TRUE(Level().IsBonusTurretPopUpShouldShow);
  LaserController* merged = Roster().mergedTurret();
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(merged->LaserLevel, 2);
  EXPECT_EQ(LevelsInPlay(), std::vector<int>{2});
  EXPECT_TRUE(merged->IsMerging);
  EXPECT_EQ(merged->transform().parent(), nullptr);
  EXPECT_EQ(merged->ParentLaserMovementController.Get(), carriers[1].Get());
  EXPECT_NEAR(glm::distance(merged->transform().position(), MergePoint()), 0.f, 1e-4f);
  EXPECT_NEAR(std::fabs(FacingYaw(*merged)), 180.f, 0.5f);
  EXPECT_LT(merged->transform().localScale().x, 0.1f);  // it starts from nothing
  EXPECT_TRUE(Roster().Distinct.empty());
  ASSERT_EQ(Events("Merge").size(), 1u);
  EXPECT_EQ(Events("Merge")[0]["params"]["mergeLevel"], 2);
  EXPECT_EQ(Events("ReachedTurret_2").size(), 1u);
  EXPECT_EQ(probe->rankUps, (std::vector<int>{1, 1}));  // the paid merge, then the new level
  EXPECT_EQ(probe->newTurrets, std::vector<int>{2});
  EXPECT_EQ(probe->reachedTurrets, std::vector<int>{2});
  EXPECT_TRUE(engine::PreferenceForms::GetBool("2_1"));
  EXPECT_EQ(Level().MaxReachedTurretLevel, 2);
  session->Frames(1);
  for (auto& t : merging) EXPECT_FALSE(t) << "the three merged turrets are gone";

  // --- the new turret grows to half size, hovers, then flies into the carrier.
  const engine::Ref<LaserController> mergedRef = merged->RefTo(merged);
  session->Frames(18);  // 0.3 s
  EXPECT_NEAR(merged->transform().localScale().x, 0.5f, 0.02f);
  session->Frames(18);  // the hover
  EXPECT_EQ(merged->transform().parent(), nullptr);
  EXPECT_NEAR(glm::distance(merged->transform().position(), MergePoint()), 0.f, 1e-3f);
  ASSERT_TRUE(RunUntil([&] { return merged->transform().parent() != nullptr; }, 0.2));
  EXPECT_EQ(merged->transform().parent(), &carriers[1]->turretHolder());
  EXPECT_TRUE(Roster().isMerging());
  const size_t buttonChecks = probe->mergeButton.size();
  ASSERT_TRUE(RunUntil([&] { return !merged->IsMerging; }, 0.6));
  EXPECT_FALSE(Roster().isMerging());
  EXPECT_NEAR(glm::length(merged->transform().localPosition()), 0.f, 1e-3f);
  EXPECT_NEAR(merged->transform().localScale().x, 1.f, 1e-3f);

  // --- a frame later the merge button is worked out again: one turret, nothing to merge.
  session->Frames(2);
  ASSERT_GT(probe->mergeButton.size(), buttonChecks);
  EXPECT_EQ(probe->mergeButton.back(), std::make_pair(false, false));
  EXPECT_FALSE(Roster().ShouldMergeButtonActive);

  // The merged turret plays on from its carrier, and the roster saves it.
  session->Frames(120);
  EXPECT_TRUE(mergedRef);
  EXPECT_EQ(Roster().AllLaserMovementParentsInGame.size(), 1u);
  probe.reset();
  Relaunch();
  EXPECT_EQ(LevelsInPlay(), std::vector<int>{2});
  EXPECT_FLOAT_EQ(Level().LaserCount, 1.f);
}

struct GroupCase {
  const char* name;
  std::vector<int> turrets;
  std::string levelRecord;
  std::vector<int> levelsAfter;
  int receivingTurret;  // index of the turret whose carrier takes the new one; -1 = no merge
  bool mergeableAfter = false;
};

class MergeGroupTest : public MergeTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(MergeGroupTest, TheFirstThreeOfTheLowestLevelWithThreeMerge) {
  const GroupCase& c = GetParam();
  LaunchMap({.turrets = c.turrets, .levelRecord = c.levelRecord});
  LaserMovementController* receiving =
      c.receivingTurret >= 0 ? Turret(static_cast<size_t>(c.receivingTurret)).ParentLaserMovementController.Get()
                             : nullptr;
  Roster().MergeLasers();
  EXPECT_EQ(Roster().isMerging(), c.receivingTurret >= 0);
  ASSERT_TRUE(RunMergeToEnd());
  EXPECT_EQ(LevelsInPlay(), c.levelsAfter);
  if (receiving) {
    EXPECT_EQ(Roster().AllLasersInGame.back()->ParentLaserMovementController.Get(), receiving);
  }
  EXPECT_EQ(Roster().ShouldMergeButtonActive, c.mergeableAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, MergeGroupTest,
    ::testing::Values(GroupCase{"ThreeOnesBesideATwo", {1, 1, 2, 1}, R"({"RouteLevel":2})", {2, 2}, 1},
                      GroupCase{"FourOnesLeaveOne", {1, 1, 1, 1}, R"({"RouteLevel":2})", {1, 2}, 1},
                      GroupCase{"LowestGroupFirst", {3, 3, 3, 2, 2, 2}, R"({"RouteLevel":9})", {3, 3, 3, 3}, 4, true},
                      GroupCase{"SevensMakeAnEight", {7, 7, 7}, R"({"RouteLevel":8})", {8}, 1},
                      GroupCase{"EightsNeverMerge", {8, 8, 8}, R"({"RouteLevel":9})", {8, 8, 8}, -1},
                      GroupCase{"TwoOfAKindDoNot", {1, 1, 2, 2}, R"({"RouteLevel":9})", {1, 1, 2, 2}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

struct LockCase {
  const char* name;
  std::vector<int> turrets;
  std::string levelRecord;
  std::string remoteConfig;
  bool active;
  bool routeLock;
};

class RouteLockTest : public MergeTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(RouteLockTest, AMergeIntoLevelNNeedsRouteLevelN) {
  const LockCase& c = GetParam();
  LaunchMap({.turrets = c.turrets, .levelRecord = c.levelRecord, .remoteConfig = c.remoteConfig});
  EXPECT_EQ(Roster().ShouldMergeButtonActive, c.active);
  EXPECT_EQ(Roster().IsRouteLock, c.routeLock);
  EXPECT_EQ(probe->mergeButton.back(), std::make_pair(c.active, c.routeLock));
}

INSTANTIATE_TEST_SUITE_P(
    Routes, RouteLockTest,
    ::testing::Values(LockCase{"OnesWithoutARoute", {1, 1, 1}, "", "", false, true},
                      LockCase{"OnesWithOneRoute", {1, 1, 1}, R"({"RouteLevel":2})", "", true, false},
                      LockCase{"TwosWithOneRoute", {2, 2, 2}, R"({"RouteLevel":2})", "", false, true},
                      LockCase{"RuleSwitchedOff", {2, 2, 2}, "", R"({"Merge_Need_Route_Count":"false"})", true, false},
                      LockCase{"RemoteRouteCount", {2, 2, 2}, "", R"({"Level3Turret_RouteCount":"1"})", true, false},
                      LockCase{"LockedLowestHidesAHigherGroup", {2, 2, 2, 1, 1, 1}, R"({"RouteLevel":3})",
                               R"({"Level2Turret_RouteCount":"5"})", false, true},
                      LockCase{"NothingToMerge", {2, 1, 1}, "", "", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MergeTest, ABoughtRouteLiftsTheLock) {
  LaunchMap({.turrets = {2, 2, 2}, .levelRecord = R"({"RouteLevel":2,"RouteCount":1})", .money = 1e6f});
  ASSERT_TRUE(Roster().IsRouteLock);
  EXPECT_EQ(game::UpgradeRules::WhyNot(game::HudAction::Merge).value_or("").rfind("Route Needed", 0), 0u);
  ASSERT_FALSE(game::UpgradeRules::Perform(game::HudAction::AddRoute));
  EXPECT_TRUE(Roster().ShouldMergeButtonActive);
  EXPECT_FALSE(Roster().IsRouteLock);
  EXPECT_EQ(probe->mergeButton.back(), std::make_pair(true, false));
  EXPECT_FALSE(game::UpgradeRules::WhyNot(game::HudAction::Merge));
}

TEST_F(MergeTest, ALevelMadeAgainOnTheSameMapBringsNoFirstTimeNews) {
  LaunchMap({.turrets = {1, 1, 1}, .levelRecord = R"({"RouteLevel":2,"MaxReachedTurretLevel":4})"});
  engine::PreferenceForms::SetBool("2_1", true);
  Roster().MergeLasers();
  ASSERT_TRUE(RunMergeToEnd());
  EXPECT_EQ(LevelsInPlay(), std::vector<int>{2});
  EXPECT_EQ(Events("Merge").size(), 1u);
  EXPECT_TRUE(Events("ReachedTurret_2").empty());
  EXPECT_EQ(probe->firstTimeMerges, 0);
  EXPECT_TRUE(probe->rankUps.empty());
  EXPECT_TRUE(probe->newTurrets.empty());
  EXPECT_TRUE(probe->reachedTurrets.empty());
  EXPECT_EQ(Level().MaxReachedTurretLevel, 4);
}

TEST_F(MergeTest, BelowTheOffersStartLevelANewLevelOpensTheTurretScreenButNoOffer) {
  LaunchMap({.turrets = {1, 1, 1, 4},
             .levelRecord = R"({"RouteLevel":2,"MaxReachedTurretLevel":4})",
             .remoteConfig = R"({"Reached_Bonus_Turret_Offer_Start_Level":"3"})"});
  Roster().MergeLasers();
  EXPECT_EQ(probe->firstTimeMerges, 0);
  ASSERT_TRUE(RunMergeToEnd());
  EXPECT_EQ(probe->newTurrets, std::vector<int>{2});
  EXPECT_TRUE(probe->reachedTurrets.empty());
  EXPECT_EQ(probe->rankUps, std::vector<int>{1});
  // A level that skills handed out earlier stays the highest reached.
  EXPECT_EQ(Level().MaxReachedTurretLevel, 4);
}

TEST_F(MergeTest, ASecondMergeCannotStartWhileOneRuns) {
  LaunchMap({.turrets = {1, 1, 1, 1, 1, 1}, .levelRecord = R"({"RouteLevel":2})"});
  Roster().MergeLasers();
  const std::vector<engine::Ref<LaserController>> first = Roster().Distinct;
  engine::LogCapture log;
  Roster().MergeLasers();
  EXPECT_TRUE(log.Contains("A merge is already running"));
  EXPECT_EQ(Roster().Distinct, first);
  EXPECT_EQ(Roster().AllLasersInGame.size(), 3u);
  ASSERT_TRUE(RunMergeToEnd());
  EXPECT_EQ(LevelsInPlay(), (std::vector<int>{1, 1, 1, 2}));
  EXPECT_TRUE(Roster().ShouldMergeButtonActive);  // the next three can go
}

// The merge was paid for when it began: a save during it (quitting here) stores it as done,
// never the three turrets again with the price gone.
TEST_F(MergeTest, QuittingMidMergeSavesTheMergeAsDone) {
  LaunchMap({.turrets = {1, 1, 1, 1}, .levelRecord = R"({"RouteLevel":2,"LaserCount":4})", .money = 1000});
  const auto refusal = game::UpgradeRules::Perform(game::HudAction::Merge);
  ASSERT_FALSE(refusal) << *refusal;
  session->Frames(60);
  ASSERT_TRUE(Roster().shouldTurretStartRotate());
  probe.reset();
  Relaunch();
  EXPECT_EQ(LevelsInPlay(), (std::vector<int>{1, 2}));
  EXPECT_FLOAT_EQ(Level().LaserCount, 2.f);
  EXPECT_EQ(Level().MergeLevel, 2);
  EXPECT_FALSE(Roster().ShouldMergeButtonActive);
}

}  // namespace

namespace {

// Leaving the map mid-merge would store the map without the three turrets (rate 0) after
// the merge's price was paid: every way off the map waits for the merge, and the HUD says so.
TEST_F(MergeTest, NoMapChangeWhileAMergeRuns) {
  // No bonus-turret pop-up after the merge: it would hold the game still over the map button.
  LaunchMap({.turrets = {1, 1, 1}, .levelRecord = R"({"RouteLevel":2,"LaserCount":3})", .money = 9000000,
             .maxReachedLevel = 1, .remoteConfig = R"({"Reached_Bonus_Turret_Offer_Start_Level":"99"})"});
  ASSERT_FALSE(game::UpgradeRules::Perform(game::HudAction::Merge));
  session->Frames(2);
  EXPECT_EQ(game::UpgradeRules::WhyNot(game::HudAction::NextMap).value_or(""),
            "a merge is running: the map can change once it is done");
  std::string whyNot;
  EXPECT_EQ(engine::UiRegistry::FindButton("next_map", &whyNot), nullptr);
  EXPECT_NE(whyNot.find("not interactable"), std::string::npos) << whyNot;
  EXPECT_EQ(engine::UiRegistry::FindText("next_map_price")->text(), "MERGING");
  const float money = Money();
  game::GameManager::Instance()->NextLevel();  // past the rules, as a stray call would
  session->Frames(2);
  EXPECT_EQ(Global().CurrentLevel, 1);
  EXPECT_GE(Money(), money);

  ASSERT_TRUE(RunUntil([] { return !Roster().isMerging(); }, 6.0));
  session->Frames(2);
  // The HUD works its buttons out again at the next income step.
  EXPECT_TRUE(RunUntil([] { return engine::UiRegistry::FindButton("next_map") != nullptr; }, 1.5));
  const float rate = Roster().DefaultIncomeRate;
  EXPECT_GT(rate, 0.f);
  ASSERT_FALSE(game::UpgradeRules::Perform(game::HudAction::NextMap));
  session->Frames(3);
  EXPECT_EQ(Global().CurrentLevel, 2);
  game::LevelPersistData left;
  ASSERT_TRUE(game::LevelPersistData::ReadFile(game::LevelPersistData::PathFor("1"), left));
  EXPECT_FLOAT_EQ(left.IncomeRate, rate);
  EXPECT_FLOAT_EQ(left.LaserCount, 1.f);
}

}  // namespace
