// The economy model on its own: prices grow as the game's upgrades grow them, the caps, the
// merge route rule, merges that take time, map purchases, and the remote configuration read
// the way the game reads it.
#include <gtest/gtest.h>

#include <vector>

#include "design/EconomyConfig.h"
#include "design/EconomyModel.h"
#include "engine/platform/PlatformProfile.h"
#include "engine/platform/Preferences.h"
#include "game/publisher/RemoteConfig.h"

namespace {
using design::EconomyModel;
using game::HudAction;

// Remote configuration, platform and preferences are shared by the whole process, so they are
// reset before each test and again after it, to leave nothing behind for other tests.
class EconomyModelTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    game::RemoteConfig::GetInstance().Clear();
    engine::PlatformProfile::Set(engine::PlatformKind::Desktop);
    engine::Preferences::DeleteAll();  // the model reads a fresh install
  }
  // The sum is large enough that a refused purchase in these tests comes from a rule and not from
  // lack of money. The configuration is read here, so remote values have to be set before the
  // call.
  static EconomyModel Rich() {
    EconomyModel model(design::EconomyConfig::Read(), {}, std::nullopt);  // no bot: the test buys
    model.AddMoney(1e12);
    return model;
  }
  // The list is indexed by the level itself, so level 2 is at index 2; the index is not checked.
  static int Level(const EconomyModel& m, int level) { return m.turrets()[static_cast<size_t>(level)]; }
};

struct GrowthCase {
  HudAction action;
  std::vector<float> prices;  // before the first purchase, then after each
};

class PriceGrowthTest : public EconomyModelTest, public ::testing::WithParamInterface<GrowthCase> {};

// Checks n prices with n - 1 purchases, since the last price is read but not paid. For the turret
// that is 25, 45 and 70 paid, 140 in all, with 100 left as the next price.
TEST_P(PriceGrowthTest, EachPurchaseGrowsThePriceAsOnTheFirstMap) {
  EconomyModel model = Rich();
  const GrowthCase& c = GetParam();
  for (size_t i = 0; i < c.prices.size(); ++i) {
    EXPECT_FLOAT_EQ(model.price(c.action), c.prices[i]) << "after " << i << " purchases";
    if (i + 1 < c.prices.size()) {
      ASSERT_TRUE(model.Perform(c.action));
    }
  }
  EXPECT_EQ(model.purchases().size(), c.prices.size() - 1);
  EXPECT_DOUBLE_EQ(model.totalSpent(), [&] {
    double sum = 0;
    for (size_t i = 0; i + 1 < c.prices.size(); ++i) sum += c.prices[i];
    return sum;
  }());
}

// The built-in prices of the first map. The steps are uneven, for example 20, 25 and 30 for the
// turret, so a single growth factor would not match them.
INSTANTIATE_TEST_SUITE_P(BuiltIn, PriceGrowthTest,
                         ::testing::Values(GrowthCase{HudAction::AddTurret, {25, 45, 70, 100}},
                                           GrowthCase{HudAction::AddRoute, {2500, 10000, 67500, 175000}},
                                           GrowthCase{HudAction::Income, {30, 80, 280, 630}}));

TEST_F(EconomyModelTest, TurretsStopAtTheCapUntilARouteMakesRoom) {
  EconomyModel model = Rich();
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(model.Perform(HudAction::AddTurret));
  // A map starts with one turret, so five purchases make six, the most allowed without a route.
  EXPECT_EQ(model.turretCount(), 6);
  EXPECT_FALSE(model.Perform(HudAction::AddTurret));
  ASSERT_TRUE(model.Perform(HudAction::AddRoute));
  EXPECT_TRUE(model.Perform(HudAction::AddTurret));
}

TEST_F(EconomyModelTest, AMergeTakesThreeAtOnceAndItsTurretJoinsLater) {
  const design::EconomyRates rates;
  EconomyModel model = Rich();
  // With the starting turret this makes three of level 1, just enough for one merge.
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(model.Perform(HudAction::AddTurret));
  EXPECT_FALSE(model.Perform(HudAction::Merge)) << "a merge into level 2 needs the first route";
  ASSERT_TRUE(model.Perform(HudAction::AddRoute));
  ASSERT_TRUE(model.Perform(HudAction::Merge));
  // All three are gone at once while the new turret is still to come, so the count is 0 for a
  // time.
  EXPECT_EQ(model.turretCount(), 0);
  EXPECT_TRUE(model.merging());
  EXPECT_FLOAT_EQ(model.price(HudAction::Merge), 225);
  // Stops one frame short of the join, and the next Run adds that frame, so the join is pinned to
  // the exact frame.
  model.Run(rates.Seconds(rates.mergeJoinFrames - 1));
  EXPECT_EQ(Level(model, 2), 0);
  model.Run(rates.Seconds(1));
  EXPECT_EQ(Level(model, 2), 1);
  EXPECT_TRUE(model.merging()) << "the new turret is still flying home";
  EXPECT_FALSE(model.Perform(HudAction::NextMap)) << "no map change mid-merge";
  // A full busy span on top of the join time is more than the rest of the merge needs.
  model.Run(rates.Seconds(rates.mergeBusyFrames));
  EXPECT_FALSE(model.merging());
  ASSERT_TRUE(model.firstMergeInto(1, 2));
  // The arguments are the map and the level. The time is that of the merge's start, 0 here because
  // the model had not run before it, and not that of the join.
  EXPECT_DOUBLE_EQ(*model.firstMergeInto(1, 2), 0);
}

TEST_F(EconomyModelTest, ALevelThreeMergeWaitsForTheSecondRouteUnlessTheRuleIsOff) {
  for (const bool rule : {true, false}) {
    // Clears the remote value of the pass before; the rule is then set ahead of Rich, which reads
    // it.
    Reset();
    if (!rule) game::RemoteConfig::GetInstance().Set("Merge_Need_Route_Count", "false");
    EconomyModel model = Rich();
    // Nine level-1 turrets merge into three level-2 ones; the first route makes room for them.
    ASSERT_TRUE(model.Perform(HudAction::AddRoute));
    // Eight and the starting turret make the nine that three merges use up.
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(model.Perform(HudAction::AddTurret));
    for (int merge = 0; merge < 3; ++merge) {
      ASSERT_TRUE(model.Perform(HudAction::Merge)) << merge;
      // Ten seconds let the merge finish and its turret join before the next one.
      model.Run(10);
    }
    ASSERT_EQ(Level(model, 2), 3);
    // The three level-2 turrets are there and money is plentiful, so the missing second route is
    // all that can forbid the merge.
    EXPECT_EQ(model.View()[HudAction::Merge].allowed, !rule) << "rule " << rule;
    ASSERT_TRUE(model.Perform(HudAction::AddRoute));  // route level 3
    EXPECT_TRUE(model.View()[HudAction::Merge].allowed);
  }
}

TEST_F(EconomyModelTest, ANewMapStartsAfreshWhileTheOldOneKeepsPaying) {
  EconomyModel model = Rich();
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(model.Perform(HudAction::AddTurret));
  // Has to run before the map is bought: the 3 that map 1 goes on paying further down comes from
  // this step.
  model.Run(5);  // an income step sets the map's base rate: three level-1 turrets, 3 a second
  const float nextMap = model.price(HudAction::NextMap);
  EXPECT_FLOAT_EQ(nextMap, 8000000);
  ASSERT_TRUE(model.Perform(HudAction::NextMap));
  EXPECT_EQ(model.map(), 2);
  EXPECT_EQ(model.turretCount(), 1);
  EXPECT_EQ(model.routes(), 0);
  EXPECT_FLOAT_EQ(model.price(HudAction::AddTurret), 125);  // 5 x 25 on the second map
  // The next map's price grows by 25 here, to 200 million, while the turret's start price grows by
  // 5.
  EXPECT_FLOAT_EQ(model.price(HudAction::NextMap), 8000000.f * 25);
  const double before = model.totalEarned();
  model.Run(30);
  // A level-1 turret on map 2 earns 5, doubled by recent taps, and map 1 adds its 3.
  const design::EconomyRates rates;
  // Thirty seconds at 60 frames a second are 1800 frames, divided by the frames of one income
  // step. The result need not be whole, hence the tolerance of about one step below.
  const double steps = 30.0 * 60 / rates.incomeStepFrames, taps = 30 * rates.tapsPerSecond;
  // The doubling applies to the new map's 5 and not to the old map's 3: a share of 0 gives 8 a
  // step, a share of 1 gives 13.
  const double perStep = 5 * (1 + rates.doubledShare) + 3;
  EXPECT_NEAR(model.totalEarned() - before, perStep * steps + 0.04 * taps, perStep + 0.5);
  ASSERT_TRUE(model.mapReached(2));
}

TEST_F(EconomyModelTest, RemotePricesApplyOnPhonesAsInTheGame) {
  game::RemoteConfig& remote = game::RemoteConfig::GetInstance();
  remote.Set("Add_Income_StartCost", "40");
  remote.Set("Add_Turret_StartCost", "10");
  remote.Set("NextLevel_IncrementalCost_Multiplier", "3");
  // A desktop build plays the built-in economy; only the map factor comes from remote.
  EXPECT_FLOAT_EQ(design::EconomyConfig::Read().Map(1).startPrice[0], 25);
  // The built-in 25 times the remote factor of 3; the remote turret price of 10 is not used on
  // this platform.
  EXPECT_FLOAT_EQ(design::EconomyConfig::Read().Map(2).startPrice[0], 75);
  engine::PlatformProfile::Set(engine::PlatformKind::Android);
  // Read again after the platform changes, as the choice between built-in and remote prices is
  // made in Read. Now map 2 starts at 10 x 3 = 30.
  const design::EconomyConfig config = design::EconomyConfig::Read();
  EXPECT_FLOAT_EQ(config.Map(1).startPrice[0], 10);
  EXPECT_FLOAT_EQ(config.Map(2).startPrice[0], 30);
  // Index 3 is the income upgrade, whose built-in start price is 30; index 0 is the turret.
  EXPECT_FLOAT_EQ(config.Map(1).startPrice[3], 40);
}

// Perform is not called here, so the purchases all come from the model's own bot.
TEST_F(EconomyModelTest, TheGreedyBotMakesProgressOverAnHour) {
  EconomyModel model(design::EconomyConfig::Read());
  model.Run(3600);
  EXPECT_GT(model.purchases().size(), 20u);
  EXPECT_GT(model.totalEarned(), model.totalSpent());
  // The balance must match the totals. The tolerance is a millionth of the earnings, because
  // rounding errors grow with the sums added up over the hour.
  EXPECT_NEAR(model.money(), model.totalEarned() - model.totalSpent(), 1e-6 * model.totalEarned());
  for (size_t i = 1; i < model.purchases().size(); ++i)
    EXPECT_GE(model.purchases()[i].time, model.purchases()[i - 1].time);
}

}  // namespace
