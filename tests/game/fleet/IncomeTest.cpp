// The income step once a second, doubled while the player taps, the other maps' stored
// income, and the income of one tapped brick, in the real map scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/fleet/EconomyFixture.h"

namespace {

class IncomeTest : public test::EconomyFixture {
 protected:
  // Money gained over the next income step.
  float NextStepGain() {
    RunToIncomeStep();
    const float before = Money();
    EXPECT_TRUE(RunToIncomeStep());
    return Money() - before;
  }
};

TEST_F(IncomeTest, OneLevelOneTurretOnMapOneEarnsOneASecondAndTwoWhileTapping) {
  LaunchMap({});
  EXPECT_EQ(probe->incomeChanges, 1);  // the first step is paid at the first frame
  EXPECT_FLOAT_EQ(Money(), 1.f);

  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(NextStepGain(), 1.f);
  EXPECT_FLOAT_EQ(Roster().IncomeRate, 1.f);
  EXPECT_FLOAT_EQ(Roster().DefaultIncomeRate, 1.f);

  // Steps come a little more than a second apart: the timer's excess is dropped.
  RunToIncomeStep();
  int frames = 0;
  const int before = probe->incomeChanges;
  while (probe->incomeChanges == before && frames < 120) {
    session->Frames(1);
    ++frames;
  }
  EXPECT_GE(frames, 60);
  EXPECT_LE(frames, 61);

  // Taps on the sky break nothing but keep the turrets fast, which doubles the rate.
  auto tapUntilIncomeStep = [&] {
    const int before = probe->incomeChanges;
    for (int i = 0; i < 20 && probe->incomeChanges == before; ++i) {
      session->Tap(kOnSky);
      session->Frames(8);
    }
  };
  tapUntilIncomeStep();
  for (int i = 0; i < 2; ++i) {
    const float before = Money();
    tapUntilIncomeStep();
    EXPECT_FALSE(God().IsSlowed);
    EXPECT_FLOAT_EQ(Roster().IncomeRate, 2.f);
    EXPECT_FLOAT_EQ(Money() - before, 2.f);
  }
  // Turrets break bricks with their level (1); no tap took one (a tap's level value is 0).
  EXPECT_EQ(std::count(probe->brickLevels.begin(), probe->brickLevels.end(), 0.f), 0);
  EXPECT_GT(God().TotalClickCountOnJourney, 10);

  // Half a second after the last tap the rate is back to one.
  session->Frames(40);
  EXPECT_TRUE(God().IsSlowed);
  EXPECT_FLOAT_EQ(NextStepGain(), 1.f);
}

struct RateCase {
  const char* name;
  int map;
  std::vector<int> turrets;
  float income;
  float expectedDefaultRate;
};

class IncomeRateTest : public IncomeTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(IncomeRateTest, EveryTurretPaysFiveToTheMapAndLevelTimesTheIncomeFactor) {
  const RateCase& c = GetParam();
  LaunchMap({.map = c.map, .turrets = c.turrets, .levelRecord = "{\"Income\":" + std::to_string(c.income) + "}"});
  EXPECT_FLOAT_EQ(Roster().DefaultIncomeRate, c.expectedDefaultRate);
  EXPECT_FLOAT_EQ(NextStepGain(), c.expectedDefaultRate);
}

INSTANTIATE_TEST_SUITE_P(Maps, IncomeRateTest,
                         ::testing::Values(RateCase{"MapOneTwoTurrets", 1, {2, 1}, 1.f, 6.f},
                                           RateCase{"MapTwoLevelsThreeAndOne", 2, {3, 1}, 1.5f, 195.f},
                                           RateCase{"MapThreeRaisedIncome", 3, {1, 1, 1}, 1.25f, 93.75f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IncomeTest, TheOtherMapsStoredRatesArePaidInFullOnTopOfEveryStep) {
  folder.Write("1", "{\"IncomeRate\":4}");
  folder.Write("2", "{\"IncomeRate\":60}");
  LaunchMap({.map = 3, .turrets = {1}});
  EXPECT_FLOAT_EQ(Roster().IncomeRate, 25.f);  // 5^(3 + 1 - 2); the shown rate leaves the others out
  EXPECT_FLOAT_EQ(NextStepGain(), 25.f + 64.f);
}

TEST_F(IncomeTest, SkillMultipliersScaleTheShownRateButNotTheOtherMaps) {
  folder.Write("1", "{\"IncomeRate\":10}");
  LaunchMap({.map = 2, .turrets = {1}, .maxReachedLevel = 2});
  Roster().IncomeRateMultiplier = 1.5f;
  EXPECT_FLOAT_EQ(NextStepGain(), 5.f * 1.5f + 10.f);
  EXPECT_FLOAT_EQ(Roster().DefaultIncomeRate, 5.f);
}

TEST_F(IncomeTest, AnIncomeFactorThatIsNotANumberPaysNothingAndKeepsTheMoneyReadable) {
  LaunchMap({.money = 50});
  Level().Income = std::nanf("");
  engine::LogCapture log;
  RunToIncomeStep();
  RunToIncomeStep();
  EXPECT_FLOAT_EQ(Money(), 51.f);  // the first frame's step, before the factor broke
  EXPECT_TRUE(log.Contains("is not a number; nothing paid"));
}

struct TapIncomeCase {
  const char* name;
  int map;
  std::vector<int> turrets;
  float expectedPay;
  float expectedClickIncome;
};

class TapIncomeTest : public IncomeTest, public ::testing::WithParamInterface<TapIncomeCase> {};

TEST_P(TapIncomeTest, ATappedBrickPaysAHundredTwentyFifthOfTheBestTurretsRate) {
  const TapIncomeCase& c = GetParam();
  LaunchMap({.map = c.map, .turrets = c.turrets});
  const float before = Money();
  const int changes = probe->incomeChanges;
  Roster().IncomeWithPlayerClick();
  EXPECT_NEAR(Money() - before, c.expectedPay, c.expectedPay * 1e-4f);  // added to the money already there
  EXPECT_FLOAT_EQ(Roster().ClickIncome, c.expectedClickIncome);
  EXPECT_EQ(probe->incomeChanges, changes + 1);
}

INSTANTIATE_TEST_SUITE_P(Maps, TapIncomeTest,
                         ::testing::Values(TapIncomeCase{"MapOneLevelOne", 1, {1}, 0.008f, 0.f},
                                           TapIncomeCase{"MapTwoBestLevelFour", 2, {1, 4, 2}, 5.f, 3.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IncomeTest, WithNoTurretInPlayATappedBrickPaysOne) {
  // While three turrets merge none of them is in play.
  LaunchMap({.turrets = {1, 1, 1}, .levelRecord = R"({"RouteLevel":2,"LaserCount":3})"});
  Roster().MergeLasers();
  ASSERT_TRUE(Roster().AllLasersInGame.empty());
  const float before = Money();
  Roster().IncomeWithPlayerClick();
  EXPECT_FLOAT_EQ(Money() - before, 1.f);
  EXPECT_FLOAT_EQ(Global().TotalEarnMoney - Global().CurrentMoney, 0.f);
}

}  // namespace
