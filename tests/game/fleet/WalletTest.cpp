// Every way money changes in play goes through the wallet: each change is checked for being
// a number, announced once with the new amount and the change, and refused whole when broken.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Log.h"
#include "game/core/Wallet.h"
#include "game/fleet/EconomyFixture.h"
#include "game/fleet/UpgradeRules.h"
#include "game/publisher/EventLog.h"

namespace test {
namespace {

// Hears the wallet's announcements: (money after, change).
class MoneyProbe {
 public:
  MoneyProbe() { game::EventManager::OnMoneyChanged.Subscribe(this, &MoneyProbe::Heard); }
  ~MoneyProbe() { game::EventManager::OnMoneyChanged.Unsubscribe(this, &MoneyProbe::Heard); }
  MoneyProbe(const MoneyProbe&) = delete;
  MoneyProbe& operator=(const MoneyProbe&) = delete;

  std::vector<std::pair<float, float>> heard;

 private:
  void Heard(float money, float delta) { heard.emplace_back(money, delta); }
};

class WalletTest : public EconomyFixture {
 public:
  using EconomyFixture::Level;
  using EconomyFixture::Remote;
  using EconomyFixture::Roster;
  using EconomyFixture::RunToIncomeStep;
  using EconomyFixture::Upgrades;
};

struct MoneyCase {
  const char* name;
  std::function<void(WalletTest&)> act;    // one money change, as play makes it
  std::function<void()> breakIt;           // makes the sum of that change not a number
  int reports;                             // announcements of a sound change
  bool counted = true;                     // the totals earned and spent move with it
};

class MoneyChangeTest : public WalletTest, public ::testing::WithParamInterface<MoneyCase> {};

const float kNaN = std::nanf("");

TEST_P(MoneyChangeTest, IsAnnouncedOnceWithItsChangeAndRefusedWholeWhenNotANumber) {
  const MoneyCase& c = GetParam();
  LaunchMap({.turrets = {1, 2}, .money = 1000});

  {
    MoneyProbe probe;
    const float before = Money();
    const float earnedBefore = Global().TotalEarnMoney, spentBefore = Global().TotalSpendMoney;
    c.act(*this);
    ASSERT_EQ(static_cast<int>(probe.heard.size()), c.reports);
    const float change = Money() - before;
    if (c.reports == 1) {
      EXPECT_FLOAT_EQ(probe.heard[0].first, Money());
      EXPECT_NEAR(probe.heard[0].second, change, 1e-3f);  // float rounding of the sum
    } else {
      EXPECT_FLOAT_EQ(change, 0.f);
    }
    // What was earned and spent moves with the money (debug money is neither).
    const float counted = (Global().TotalEarnMoney - earnedBefore) - (Global().TotalSpendMoney - spentBefore);
    EXPECT_NEAR(counted, c.counted ? change : 0.f, 1e-3f);
  }

  if (!c.breakIt) return;
  MoneyProbe probe;
  engine::LogCapture log;
  c.breakIt();
  const float before = Money();
  c.act(*this);
  EXPECT_TRUE(probe.heard.empty());
  EXPECT_FLOAT_EQ(Money(), before);
  EXPECT_TRUE(log.Contains("is not a number; nothing paid")) << "the wallet's check refused it";
  EXPECT_TRUE(std::isfinite(Global().TotalEarnMoney) && std::isfinite(Global().TotalSpendMoney));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, MoneyChangeTest,
    ::testing::Values(
        MoneyCase{"IncomeStep", [](WalletTest& t) { t.RunToIncomeStep(); }, [] { WalletTest::Level().Income = kNaN; }, 1},
        MoneyCase{"Tap",
                  [](WalletTest&) {
                    const float before = game::Wallet::Money();
                    const float paid = WalletTest::Roster().IncomeWithPlayerClick();
                    EXPECT_NEAR(paid, game::Wallet::Money() - before, 1e-3f) << "the tap returns what it paid";
                  },
                  [] { WalletTest::Level().Income = kNaN; }, 1},
        MoneyCase{"Purchase", [](WalletTest&) { game::UpgradeRules::Perform(game::HudAction::AddTurret); },
                  [] { WalletTest::Remote().LaserUpgradeCost = -std::numeric_limits<float>::infinity(); }, 1},
        MoneyCase{"FreeReward", [](WalletTest&) { WalletTest::Upgrades().IncreaseLaserCount(true); }, nullptr, 0},
        MoneyCase{"Debug", [](WalletTest&) { EXPECT_TRUE(game::Wallet::SetForDebug(5)); }, nullptr, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WalletTest, DebugMoneyThatIsNotANumberIsRefused) {
  LaunchMap({.money = 40});
  const float before = Money();
  MoneyProbe probe;
  engine::LogCapture log;
  for (float bad : {kNaN, std::numeric_limits<float>::infinity()}) EXPECT_FALSE(game::Wallet::SetForDebug(bad));
  EXPECT_TRUE(probe.heard.empty());
  EXPECT_FLOAT_EQ(Money(), before);
  EXPECT_TRUE(log.Contains("is not a number"));
}

TEST_F(WalletTest, APaymentIsReportedAsATransactionWithTheBalanceAfter) {
  LaunchMap({.money = 100});
  game::EventLog::ClearMemory();
  ASSERT_TRUE(game::Wallet::Spend(30, "Add_Route"));
  const auto last = game::EventLog::Last(1);
  ASSERT_EQ(last.size(), 1u);
  EXPECT_EQ(last[0]["kind"], "transaction");
  EXPECT_EQ(last[0]["amount"].get<int64_t>(), -30);
  EXPECT_EQ(last[0]["source"], "Add_Route");
  EXPECT_FLOAT_EQ(game::Wallet::TotalSpent(), 30.f);
}

}  // namespace
}  // namespace test

namespace test {
namespace {

// A long session of small incomes and a few payments: the money shown and saved stays what
// was earned minus what was spent, to the float's own rounding, and the file keeps floats.
TEST_F(WalletTest, MoneyStaysEarnedMinusSpentOverAMillionChanges) {
  LaunchMap({});
  const float start = game::Wallet::Money();
  double earned = 0, spent = 0;
  for (int i = 0; i < 1'000'000; ++i) {
    game::Wallet::Earn(10.7f, "income");
    earned += 10.7f;
    if (i % 100'000 == 99'999) {
      game::Wallet::Spend(123456.7f, "Add_Turret");
      spent += 123456.7f;
    }
  }
  const double exact = start + earned - spent;
  EXPECT_NEAR(game::Wallet::Money(), exact, 1.0);  // one float step at 1e7; float sums drift by thousands
  EXPECT_NEAR(game::Wallet::Money(), game::Wallet::TotalEarned() - game::Wallet::TotalSpent() + start, 2.0);
  Quit();
  const std::string saved = folder.Read("Global Persist Data");
  EXPECT_NE(saved.find("\"CurrentMoney\":"), std::string::npos);
  Launch();
  EXPECT_NEAR(game::Wallet::Money(), exact, 10.0);  // as saved, plus the first income step
}

}  // namespace
}  // namespace test
