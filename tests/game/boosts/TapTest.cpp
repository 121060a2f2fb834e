// Presses on the real map scene: a press on a brick pays and breaks it, any press off the
// interface speeds the turrets up for half a second, the first brick press of a scene is
// reported to the tutorial, and the area-tap skill takes the bricks around the pressed one.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/Input.h"
#include "game/tower/TowerFloorController.h"
#include "game/fleet/EconomyFixture.h"

namespace {

using game::SkillSettings;

class TapTest : public test::EconomyFixture {
 protected:
  // Just after an income step, so that the next few frames pay nothing else.
  void SettleIncome() { ASSERT_TRUE(RunToIncomeStep()); }
  // Breaks made by presses (a press breaks with the level value 0 on map 1 with level-1 turrets).
  int TapBreaks() const {
    return static_cast<int>(std::count(probe->brickLevels.begin(), probe->brickLevels.end(), 0.f));
  }
  void UseSkill(SkillSettings::SkillTypes type, float seconds) {
    const SkillSettings skill = Skill(type);
    game::EventManager::OnUseSkill.Raise(&skill, seconds);
  }
};

TEST_F(TapTest, APressOnABrickPaysAndBreaksItOnceAndTellsTheTutorialOnce) {
  LaunchMap({});
  SettleIncome();
  engine::Collider* brick = BrickUnder(kOnTower);
  ASSERT_NE(brick, nullptr);
  auto* floor = brick->gameObject().GetComponentInParent<game::TowerFloorController>();
  const int broken = floor->counterBrokenBrick();
  const float money = Money();

  session->Tap(kOnTower);
  EXPECT_FALSE(brick->gameObject().activeSelf());
  EXPECT_FALSE(brick->enabled());
  EXPECT_EQ(floor->counterBrokenBrick(), broken + 1);
  EXPECT_EQ(TapBreaks(), 1);
  EXPECT_NEAR(Money() - money, 0.008f, 1e-5f);
  EXPECT_FLOAT_EQ(Roster().ClickIncome, 0.f);
  EXPECT_EQ(probe->tutoClicks, 1);
  EXPECT_EQ(probe->MouseInputs(true), 1);

  // The next press takes the brick that is now under the pointer; the tutorial heard enough.
  engine::Collider* next = BrickUnder(kOnTower);
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, brick);
  session->Tap(kOnTower);
  EXPECT_FALSE(next->gameObject().activeSelf());
  EXPECT_EQ(TapBreaks(), 2);
  EXPECT_EQ(probe->tutoClicks, 1);

  // A new scene reports its own first press.
  probe.reset();
  Relaunch();
  probe = std::make_unique<test::EconomyProbe>();
  session->Tap(kOnTower);
  EXPECT_EQ(probe->tutoClicks, 1);
}

TEST_F(TapTest, APressOnTheSkyPaysNothingButSpeedsTheTurretsUpForHalfASecond) {
  LaunchMap({});
  SettleIncome();
  const float money = Money();
  ASSERT_TRUE(God().IsSlowed);
  session->Tap(kOnSky);
  EXPECT_FLOAT_EQ(Money(), money);
  EXPECT_EQ(probe->tutoClicks, 0);
  EXPECT_FALSE(God().IsSlowed);
  EXPECT_FLOAT_EQ(God().FollowSpeed, 4.f);
  EXPECT_EQ(God().TotalClickCountOnJourney, 1);
  EXPECT_FLOAT_EQ(Roster().AllLaserMovementParentsInGame[0]->PlayerSplineFollower->followSpeed, 4.f);
  ASSERT_EQ(probe->MouseInputs(true), 1);

  // The slow-mode signal comes once, at the first frame more than 0.5 s after the press.
  ASSERT_TRUE(RunUntil([&] { return probe->MouseInputs(false) == 1; }, 1.0));
  const double pressed = probe->mouseInputs[0].second;
  const double slowed = probe->mouseInputs.back().second;
  // The counter holds the press frame's own time too: 30 frames of 1/60 s, 29 after the press.
  const double frames = (slowed - pressed) * 60.0;
  EXPECT_GE(frames, 28.5);
  EXPECT_LE(frames, 30.5);
  EXPECT_TRUE(God().IsSlowed);
  EXPECT_FLOAT_EQ(God().FollowSpeed, 2.f);
  session->Frames(60);
  EXPECT_EQ(probe->MouseInputs(false), 1);
}

TEST_F(TapTest, APressOnTheInterfaceOverABrickBreaksItButDoesNotSpeedUp) {
  LaunchMap({});
  SettleIncome();
  engine::Input::SetOverUiHook([](glm::vec2) { return true; });
  engine::Collider* brick = BrickUnder(kOnTower);
  ASSERT_NE(brick, nullptr);
  const float money = Money();
  session->Tap(kOnTower);
  EXPECT_FALSE(brick->gameObject().activeSelf());
  EXPECT_NEAR(Money() - money, 0.008f, 1e-5f);
  EXPECT_TRUE(God().IsSlowed);
  EXPECT_TRUE(probe->mouseInputs.empty());
  EXPECT_EQ(God().TotalClickCountOnJourney, 0);
}

TEST_F(TapTest, WithTheAreaSkillAPressTakesEveryBrickNearThePressedOneAndShowsOneEffect) {
  LaunchMap({});
  SettleIncome();
  session->Tap(kOnTower);  // without the skill: one brick, no tap effect
  EXPECT_EQ(TapBreaks(), 1);
  EXPECT_EQ(CountRoots("ClickParticle"), 0);

  UseSkill(SkillSettings::SkillTypes::MultipleClickArea, 20.f);
  EXPECT_TRUE(God().isMultipleAreaClick());
  const float money = Money();
  session->Tap(kOnTower);
  const int taken = TapBreaks() - 1;
  EXPECT_GE(taken, 3);  // the pressed brick and its neighbours on the ring and the floors around
  EXPECT_NEAR(Money() - money, 0.008f * static_cast<float>(taken), 1e-4f);
  EXPECT_EQ(CountRoots("ClickParticle"), 1);
  session->Frames(60);
  EXPECT_EQ(CountRoots("ClickParticle"), 0);  // the effect removed itself

  Advance(20.0);
  EXPECT_FALSE(God().isMultipleAreaClick());
  SettleIncome();
  const int before = TapBreaks();
  session->Tap(kOnTower);
  EXPECT_EQ(TapBreaks(), before + 1);
}

}  // namespace
