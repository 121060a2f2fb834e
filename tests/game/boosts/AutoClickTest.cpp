// The auto-click boost in the real map scene: simulated presses on the tower's face at least
// 0.025 s apart for the boost's time, keeping the turrets fast, then slow mode again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "game/fleet/EconomyFixture.h"

namespace {

class AutoClickTest : public test::EconomyFixture {
 protected:
  int ClickBreaks() const {
    return static_cast<int>(std::count(probe->brickLevels.begin(), probe->brickLevels.end(), 0.f));
  }
  double LastSpeedUp() const {
    for (auto it = probe->mouseInputs.rbegin(); it != probe->mouseInputs.rend(); ++it)
      if (it->first) return it->second;
    return -1;
  }
  double SmallestGapBetweenSpeedUps() const {
    double smallest = 1e9, last = -1;
    for (auto& [value, time] : probe->mouseInputs) {
      if (!value) continue;
      if (last >= 0) smallest = std::min(smallest, time - last);
      last = time;
    }
    return smallest;
  }
};

TEST_F(AutoClickTest, TenSecondsOfPressesAtLeastAFortiethApartKeepTheTurretsFast) {
  LaunchMap({});
  const double started = engine::Time::time();
  game::EventManager::UseAutoClickBoost.Raise(10.f);
  EXPECT_TRUE(God().isAutoClicking());

  int maxEffects = 0;
  bool alwaysFast = true;
  float rateWhileClicking = 0;
  session->Frames(1);
  while (engine::Time::time() - started < 9.9) {
    session->Frames(1);
    alwaysFast = alwaysFast && !God().IsSlowed && God().FollowSpeed == 4.f;
    maxEffects = std::max(maxEffects, CountRoots("ClickParticle"));
    rateWhileClicking = Roster().IncomeRate;
  }
  EXPECT_TRUE(alwaysFast);
  EXPECT_FLOAT_EQ(rateWhileClicking, 2.f);  // the boost counts as tapping
  EXPECT_GE(SmallestGapBetweenSpeedUps(), 0.025 - 1e-6);
  const int presses = probe->MouseInputs(true);
  EXPECT_GE(presses, 250);  // one every other frame at 60 frames a second
  EXPECT_LE(presses, 400);
  EXPECT_EQ(God().TotalClickCountOnJourney, presses);
  EXPECT_GT(ClickBreaks(), 50);
  EXPECT_GT(maxEffects, 0);
  EXPECT_EQ(probe->tutoClicks, 0);  // only a real press is the tutorial's

  // It ends within a step of its ten seconds, and slow mode follows half a second later.
  ASSERT_TRUE(RunUntil([] { return !God().isAutoClicking(); }, 0.3));
  session->Frames(3);
  const double lastPress = LastSpeedUp();
  EXPECT_NEAR(lastPress - started, 10.0, 0.05);
  ASSERT_TRUE(RunUntil([] { return God().IsSlowed; }, 0.6));
  EXPECT_EQ(probe->MouseInputs(false), 1);
  session->Frames(60);
  EXPECT_EQ(LastSpeedUp(), lastPress);
  EXPECT_EQ(CountRoots("ClickParticle"), 0);
}

TEST_F(AutoClickTest, APressDuringTheBoostStillBreaksTheBrickUnderIt) {
  LaunchMap({});
  game::EventManager::UseAutoClickBoost.Raise(5.f);
  session->Frames(30);
  engine::Collider* brick = BrickUnder(kOnTower);
  ASSERT_NE(brick, nullptr);
  session->Tap(kOnTower);
  EXPECT_FALSE(brick->gameObject().activeSelf());
  EXPECT_EQ(probe->tutoClicks, 1);
}

TEST_F(AutoClickTest, ASecondBoostWhileOneRunsExtendsItWithoutASecondPressLoop) {
  LaunchMap({});
  const double started = engine::Time::time();
  game::EventManager::UseAutoClickBoost.Raise(2.f);
  Advance(1.0);
  game::EventManager::UseAutoClickBoost.Raise(2.f);
  ASSERT_TRUE(RunUntil([] { return !God().isAutoClicking(); }, 3.0));
  EXPECT_NEAR(engine::Time::time() - started, 3.0, 0.1);
  EXPECT_GE(SmallestGapBetweenSpeedUps(), 0.025 - 1e-6);
}

TEST_F(AutoClickTest, ABoostWithoutAUsableDurationEndsAtOnce) {
  LaunchMap({});
  engine::LogCapture log;
  game::EventManager::UseAutoClickBoost.Raise(std::nanf(""));
  EXPECT_TRUE(log.Contains("Auto-click duration nan is not a time; 0 s used"));
  session->Frames(3);
  EXPECT_FALSE(God().isAutoClicking());
  EXPECT_LE(probe->MouseInputs(true), 1);
}

}  // namespace
