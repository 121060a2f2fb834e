// The four upgrades bought and granted through the HUD's rules, in the real map scene: prices
// and their growth, counters and caps, stored prices across a restart, analytics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/RemoteManager.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Preferences.h"
#include "game/fleet/UpgradeRules.h"
#include "game/fleet/EconomyFixture.h"

namespace {

using game::HudAction;
using game::UpgradeRules;

// Buys upgrades through UpgradeRules, where Perform either carries out the action or returns the
// reason for refusing it, and then checks money, counters, events and the stored level record.
// Free grants, and calls meant to get past the rules, go straight to the Upgrades() methods, whose
// bool argument marks the upgrade as free. Tables cover the price growth and the rules, one
// launched map per row. Tests that restart the map drop the probe first, then compare the reloaded
// state with what was bought.
class UpgradeTest : public test::EconomyFixture {
 protected:
  // Buys the action through the rules and checks it was allowed.
  void Buy(HudAction action) {
    const auto refusal = UpgradeRules::Perform(action);
    EXPECT_FALSE(refusal) << UpgradeRules::Name(action) << ": " << refusal.value_or("");
  }
  // Plays until a running merge has ended and the button has been worked out again.
  void FinishMerge() {
    // A failed ASSERT leaves only this helper, not the test that called it, so the test goes on
    // with its next purchase.
    ASSERT_TRUE(RunUntil([] { return !Roster().isMerging(); }, 5.0));
    session->Frames(2);
  }
  std::vector<nlohmann::json> Transactions() const {
    std::vector<nlohmann::json> found;
    // Asks for as many entries as the log keeps in memory. The default given to value() lets an
    // entry without a kind be skipped instead of throwing.
    for (auto& e : game::EventLog::Last(static_cast<int>(game::EventLog::kMemoryCapacity)))
      if (e.value("kind", "") == "transaction") found.push_back(e);
    return found;
  }
};

struct PriceCase {
  const char* name;
  HudAction action;
  std::vector<float> prices;  // before the first purchase, then after each of three
  std::string levelRecord;
};

class PriceTableTest : public UpgradeTest, public ::testing::WithParamInterface<PriceCase> {
 protected:
  static float Price(HudAction action) { return UpgradeRules::Price(action); }
};

TEST_P(PriceTableTest, TheFirstPurchasesOnMapOneFollowTheBuiltInPrices) {
  const PriceCase& c = GetParam();
  // No bonus-turret pop-up: it would hold the game still in the middle of the merges.
  LaunchMap({.turrets = std::vector<int>(9, 1), .levelRecord = c.levelRecord, .money = 1e6f,
             .remoteConfig = R"({"Reached_Bonus_Turret_Offer_Start_Level":"99"})"});
  float spent = 0;
  ASSERT_FLOAT_EQ(Price(c.action), c.prices[0]);
  // Purchase i pays prices[i - 1] and leaves prices[i] as the next price. For AddTurret the first
  // pays 25 and then 45 is asked; the three together cost 25 + 45 + 70 = 140, and the last entry,
  // 100, is never paid.
  for (size_t i = 1; i < c.prices.size(); ++i) {
    // Read anew before each purchase, because the frames run by FinishMerge can bring in income
    // that would blur the difference.
    const float money = Money();
    Buy(c.action);
    spent += c.prices[i - 1];
    EXPECT_FLOAT_EQ(money - Money(), c.prices[i - 1]) << "purchase " << i;
    EXPECT_FLOAT_EQ(Price(c.action), c.prices[i]) << "after purchase " << i;
    if (c.action == HudAction::Merge) FinishMerge();
  }
  EXPECT_FLOAT_EQ(Global().TotalSpendMoney, spent);

  // Each payment is reported with the price paid, negated, and the balance after it.
  const auto transactions = Transactions();
  ASSERT_EQ(transactions.size(), 3u);
  EXPECT_EQ(transactions[0]["amount"].get<int64_t>(), -static_cast<int64_t>(c.prices[0]));
  EXPECT_EQ(transactions[2]["amount"].get<int64_t>(), -static_cast<int64_t>(c.prices[2]));
  EXPECT_EQ(transactions[2]["level"].get<int>(), 1);

  // The grown price is stored, so the next start of the map resumes from it.
  probe.reset();
  // Only the price is compared after the restart: it has to come from the stored record, since the
  // built-in first price would be prices[0].
  Relaunch();
  EXPECT_FLOAT_EQ(Price(c.action), c.prices.back());
}

// AddTurret starts from a stored count of 3 although nine turrets stand on the map. The room is
// measured against that count, so the third purchase just reaches the 6 allowed without a route.
// In the Merge row each merge uses up three of the nine level-1 turrets, and RouteLevel 2 is what
// permits merging into level 2.
INSTANTIATE_TEST_SUITE_P(
    Upgrades, PriceTableTest,
    ::testing::Values(
        PriceCase{"AddTurret", HudAction::AddTurret, {25, 45, 70, 100}, R"({"LaserCount":3})"},
        PriceCase{"AddRoute", HudAction::AddRoute, {2500, 10000, 67500, 175000}, ""},
        // Nine level-1 turrets and a route bought, so three merges can follow each other.
        PriceCase{"Merge", HudAction::Merge, {75, 225, 405, 615}, R"({"LaserCount":9,"RouteCount":1,"RouteLevel":2})"},
        PriceCase{"Income", HudAction::Income, {30, 80, 280, 630}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpgradeTest, PaidUpgradesCountSaveAndReportThemselves) {
  LaunchMap({.money = 1e6f});
  // The counts outlive a single test, so they are cleared after the launch; the four expected
  // below are then one for each purchase.
  engine::Haptics::ResetCounts();
  Buy(HudAction::AddTurret);
  Buy(HudAction::AddTurret);
  Buy(HudAction::AddRoute);
  Buy(HudAction::Income);

  EXPECT_EQ(LevelsInPlay(), (std::vector<int>{1, 1, 1}));
  EXPECT_FLOAT_EQ(Level().LaserCount, 3.f);
  EXPECT_EQ(Level().LaserCountLevel, 3);
  EXPECT_FLOAT_EQ(Level().RouteCount, 1.f);
  EXPECT_EQ(Level().RouteLevel, 2);
  // Room for 6 turrets at the start and 6 more for the route.
  EXPECT_EQ(Level().MaxLaserCountLevel, 12);
  EXPECT_FLOAT_EQ(Level().Income, 1.01f);
  EXPECT_EQ(Level().IncomeLevel, 2);
  EXPECT_EQ(probe->upgrades, 4);
  EXPECT_EQ(probe->rankUps, std::vector<int>{1});  // the route
  EXPECT_EQ(engine::Haptics::Count(engine::HapticType::Medium), 4);

  const auto addTurret = Events("AddTurret");
  ASSERT_EQ(addTurret.size(), 2u);
  // The events do not count alike: addTurretCount is 1 and 2 for the two purchases, while
  // LaserCountLevel has gone from 1 to 3. routeCount below reports 2 after a single route,
  // matching RouteLevel and not RouteCount, and incomeCount is 1 when IncomeLevel is already 2.
  EXPECT_EQ(addTurret[0]["params"]["addTurretCount"], 1);
  EXPECT_EQ(addTurret[1]["params"]["addTurretCount"], 2);
  ASSERT_EQ(Events("AddRoute").size(), 1u);
  EXPECT_EQ(Events("AddRoute")[0]["params"]["routeCount"], 2);
  EXPECT_EQ(Events("Income")[0]["params"]["incomeCount"], 1);
  std::vector<std::string> sources;
  for (auto& t : Transactions()) sources.push_back(t["source"]);
  EXPECT_EQ(sources, (std::vector<std::string>{"Add_Turret", "Add_Turret", "Add_Route", "Add_Income"}));

  // The level record was saved at once: a restart finds the counters and the turrets' room.
  probe.reset();
  Relaunch();
  EXPECT_EQ(Level().LaserCountLevel, 3);
  EXPECT_EQ(Level().RouteLevel, 2);
  EXPECT_EQ(Level().MaxLaserCountLevel, 12);
  EXPECT_FLOAT_EQ(Level().Income, 1.01f);
  EXPECT_EQ(LevelsInPlay(), (std::vector<int>{1, 1, 1}));
}

TEST_F(UpgradeTest, OnMapTwoPricesStartAndGrowFiveTimesHigher) {
  LaunchMap({.map = 2, .money = 1e6f});
  EXPECT_FLOAT_EQ(Upgrades().nextLevelCostMultiplier(), 5.f);
  EXPECT_FLOAT_EQ(UpgradeRules::Price(HudAction::AddTurret), 125.f);
  Buy(HudAction::AddTurret);
  // On map one the first step is from 25 to 45, that is 20. Both the base and the step are
  // multiplied by 5, giving 125 + 100 = 225.
  EXPECT_FLOAT_EQ(UpgradeRules::Price(HudAction::AddTurret), 125.f + 5.f * 20.f);
  Buy(HudAction::Income);
  EXPECT_FLOAT_EQ(Level().Income, 1.05f);  // a paid Income adds 0.01 times the map factor
  Upgrades().IncreaseIncome(true);
  EXPECT_FLOAT_EQ(Level().Income, 1.06f);  // a free one 0.01 on every map
}

TEST_F(UpgradeTest, AnUnusableRemotePriceFactorFallsBackToFive) {
  // Opened before the launch, because the remote value is read and rejected while the map starts.
  engine::LogCapture log;
  LaunchMap({.map = 2, .remoteConfig = R"({"NextLevel_IncrementalCost_Multiplier":"-2"})"});
  EXPECT_FLOAT_EQ(Upgrades().nextLevelCostMultiplier(), 5.f);
  EXPECT_TRUE(log.Contains("'NextLevel_IncrementalCost_Multiplier' = \"-2\" is not a valid multiplier"));
  EXPECT_FLOAT_EQ(game::RemoteManager::Instance()->LaserUpgradeCost, 125.f);  // 25 x 5, not negative
}

TEST_F(UpgradeTest, FreeAddTurretsTakeNoMoneyAndAreNotCapped) {
  // Five turrets with room for six: the second free turret goes past the limit, which holds for
  // paid ones only.
  LaunchMap({.turrets = {1, 1, 1, 1, 1}, .levelRecord = R"({"LaserCount":5})"});
  Upgrades().IncreaseLaserCount(true);
  Upgrades().IncreaseLaserCount(true);
  EXPECT_EQ(LevelsInPlay().size(), 7u);
  EXPECT_FLOAT_EQ(Level().LaserCount, 7.f);
  EXPECT_FLOAT_EQ(Money(), 0.f + 5.f);  // only the first frame's income
  EXPECT_TRUE(Events("AddTurret").empty());
}

TEST_F(UpgradeTest, APaidAddTurretAtTheCapDoesNothingAtAll) {
  LaunchMap({.turrets = {1, 1, 1, 1, 1, 1}, .levelRecord = R"({"LaserCount":6})", .money = 1000});
  // Taken after the launch, so that income already paid in the first frame does not count as a
  // change.
  const float money = Money();
  EXPECT_EQ(UpgradeRules::WhyNot(HudAction::AddTurret).value_or(""), "MAX TURRET: buy a route for room");
  // The method has to check the room itself, before it takes the price, adds a turret or reports
  // anything.
  Upgrades().IncreaseLaserCount(false);  // even when called past the rules
  EXPECT_EQ(LevelsInPlay().size(), 6u);
  EXPECT_FLOAT_EQ(Money(), money);
  EXPECT_TRUE(Events("AddTurret").empty());
  EXPECT_TRUE(Transactions().empty());
}

TEST_F(UpgradeTest, TenRoutesMakeRoomForSixtySixTurretsAndTheEleventhIsNotOffered) {
  LaunchMap({.money = 1e8f});
  // Each route adds 6 to the room, so ten give 6 + 10 * 6 = 66. RouteLevel starts at 1 and
  // therefore ends at 11, one ahead of RouteCount.
  for (int i = 0; i < 10; ++i) Buy(HudAction::AddRoute);
  EXPECT_EQ(Level().MaxLaserCountLevel, 66);
  EXPECT_FLOAT_EQ(Level().RouteCount, 10.f);
  EXPECT_EQ(Level().RouteLevel, 11);
  const float money = Money();
  EXPECT_EQ(UpgradeRules::Perform(HudAction::AddRoute).value_or(""), "MAX ROUTE");
  EXPECT_FLOAT_EQ(Money(), money);
  session->Frames(30);  // and the ten-turn spiral plays on
}

TEST_F(UpgradeTest, FreeRouteAndMergeSaveNothingButTellTheRoster) {
  // Three level-2 turrets would merge into level 3, which needs RouteLevel 3; at 2 the button is
  // locked.
  LaunchMap({.turrets = {2, 2, 2}, .levelRecord = R"({"RouteLevel":2,"RouteCount":1,"LaserCount":3})"});
  ASSERT_TRUE(Roster().IsRouteLock);
  Upgrades().AddRoute(true);
  EXPECT_EQ(Level().RouteLevel, 3);
  EXPECT_EQ(Level().MaxLaserCountLevel, 12);
  EXPECT_TRUE(Roster().ShouldMergeButtonActive);  // the route unlocked the merge
  Upgrades().Merge(true);
  EXPECT_TRUE(Roster().isMerging());
  // A free merge leaves the merge counter where it was, whereas a paid one raises it to 2.
  EXPECT_EQ(Level().MergeLevel, 1);
  EXPECT_TRUE(Transactions().empty());
  EXPECT_TRUE(probe->rankUps.empty());
  // Looks in the stored record of map 1: the new RouteLevel lives in memory only, since a free
  // route does not save.
  EXPECT_EQ(folder.Read("1").find("\"RouteLevel\":3"), std::string::npos);
}

// --- the HUD's rules ------------------------------------------------------------------

struct RuleCase {
  const char* name;
  test::MapSetup setup;
  HudAction action;
  const char* refusal;  // "" = allowed; otherwise the start of the reason
  // Checked for refused actions as well, so a row at a cap still names the price that would be
  // asked.
  float price;
};

class RuleTest : public UpgradeTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(RuleTest, TheHudOffersAnActionOnlyWhenItsRulesHold) {
  const RuleCase& c = GetParam();
  LaunchMap(c.setup);
  // The first frame's income step has been paid; take it back so the money is as set.
  Global().CurrentMoney = c.setup.money;
  const auto why = UpgradeRules::WhyNot(c.action);
  // An allowed action has no reason at all. Otherwise rfind with position 0 tests for a prefix, so
  // a row needs only the start of the message, and an unexpected permission fails because the
  // substituted text is empty.
  if (*c.refusal == '\0')
    EXPECT_FALSE(why) << why.value_or("");
  else
    EXPECT_EQ(why.value_or("").rfind(c.refusal, 0), 0u) << why.value_or("(allowed)");
  EXPECT_FLOAT_EQ(UpgradeRules::Price(c.action), c.price);
  // Allowed has to agree with WhyNot in every row.
  EXPECT_EQ(UpgradeRules::Allowed(c.action), *c.refusal == '\0');

  // Allowed rows end here without performing the action; buying itself is covered by the purchase
  // tests.
  if (*c.refusal == '\0') return;
  // Refused actions change nothing.
  const float money = Money();
  const size_t turrets = LevelsInPlay().size();
  // A value returned from Perform is the refusal, so true means that nothing was done.
  EXPECT_TRUE(UpgradeRules::Perform(c.action));
  EXPECT_FLOAT_EQ(Money(), money);
  EXPECT_EQ(LevelsInPlay().size(), turrets);
  EXPECT_FALSE(Roster().isMerging());
}

using Setup = test::MapSetup;
// Rows come in pairs round a limit where there is one: 24 against 25 for a turret, 74 against 75
// for a merge, income level 199 against 200. The rows at a maximum carry far more money than the
// price, so that only the cap can refuse them. A next map already reached costs 0, while beyond
// map ten the price still reads 8000000 although the action is refused.
INSTANTIATE_TEST_SUITE_P(
    Hud, RuleTest,
    ::testing::Values(
        RuleCase{"AddTurretShort", Setup{.money = 24}, HudAction::AddTurret, "not enough money", 25},
        RuleCase{"AddTurretAffordable", Setup{.money = 25}, HudAction::AddTurret, "", 25},
        RuleCase{"AddRouteAtMax", Setup{.levelRecord = R"({"RouteCount":10})", .money = 1e9f}, HudAction::AddRoute,
                 "MAX ROUTE", 2500},
        RuleCase{"IncomeAtMax", Setup{.levelRecord = R"({"IncomeLevel":200})", .money = 1e9f}, HudAction::Income,
                 "MAX INCOME", 30},
        RuleCase{"IncomeAffordable", Setup{.levelRecord = R"({"IncomeLevel":199})", .money = 30}, HudAction::Income,
                 "", 30},
        RuleCase{"MergeWithoutThree", Setup{.turrets = {1, 1, 2}, .money = 1e6f}, HudAction::Merge,
                 "no three turrets", 75},
        RuleCase{"MergeNeedsARoute", Setup{.turrets = {1, 1, 1}, .money = 1e6f}, HudAction::Merge, "Route Needed",
                 75},
        RuleCase{"MergeShort", Setup{.turrets = {1, 1, 1}, .levelRecord = R"({"RouteLevel":2})", .money = 74},
                 HudAction::Merge, "not enough money", 75},
        RuleCase{"MergeAffordable", Setup{.turrets = {1, 1, 1}, .levelRecord = R"({"RouteLevel":2})", .money = 75},
                 HudAction::Merge, "", 75},
        RuleCase{"NextMapShort", Setup{.money = 7999999}, HudAction::NextMap, "not enough money", 8000000},
        RuleCase{"NextMapBoughtAlready", Setup{.maxReachedLevel = 3}, HudAction::NextMap, "", 0},
        RuleCase{"NoMapAfterTen", Setup{.map = 10, .money = 1e30f}, HudAction::NextMap, "the last map", 8000000},
        RuleCase{"NoMapBeforeOne", Setup{.maxReachedLevel = 4}, HudAction::PreviousMap, "this is the first map", 0},
        RuleCase{"BackFromMapTwo", Setup{.map = 2}, HudAction::PreviousMap, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UpgradeRuleNames, NamesReadBackAsTheirActions) {
  for (HudAction a : {HudAction::AddTurret, HudAction::AddRoute, HudAction::Merge, HudAction::Income,
                      HudAction::NextMap, HudAction::PreviousMap})
    EXPECT_EQ(UpgradeRules::FromName(UpgradeRules::Name(a)), a);
  // Names are matched with their exact case, and an unknown name gives no action instead of a
  // default one.
  EXPECT_FALSE(UpgradeRules::FromName("addturret"));
  EXPECT_FALSE(UpgradeRules::FromName(""));
}

TEST_F(UpgradeTest, WithoutAMapEveryActionIsRefused) {
  // Starts the game without launching a map. Perform must then answer with a reason, and Price
  // with 0, without needing a level to read from.
  Start();
  EXPECT_EQ(UpgradeRules::Perform(HudAction::AddTurret).value_or(""), "no map is being played");
  EXPECT_FLOAT_EQ(UpgradeRules::Price(HudAction::AddTurret), 0.f);
}

}  // namespace
