#include "game/core/Wallet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/platform/Log.h"
#include "game/core/EventManager.h"
#include "game/core/GlobalPersistData.h"
#include "game/publisher/Orvix.h"

namespace game {

namespace {
// Transactions carry whole amounts; huge late-game sums are clamped into the int64 range.
int64_t WholeAmount(float amount) {
  if (std::isnan(amount)) return 0;
  constexpr float kLimit = 9.2e18f;  // just inside the int64 range
  return static_cast<int64_t>(std::clamp(amount, -kLimit, kLimit));
}

// A broken factor refuses the same sum every second: one line for a run of equal refusals.
std::string lastRefusal;

// The sums in double: a float balance that takes a million small incomes drifts by
// thousands from earned minus spent. The record keeps its floats (the file's form); each
// is the rounding of its double, so the error never adds up. A record value the double
// no longer rounds to (a fresh record, a loaded file) takes over.
struct Ledger {
  double money = 0, earned = 0, spent = 0;
};

double Synced(double& exact, float stored) {
  if (static_cast<float>(exact) != stored) exact = stored;
  return exact;
}

Ledger& Book() {
  static Ledger ledger;
  const GlobalPersistData& global = GlobalPersistData::Instance();
  Synced(ledger.money, global.CurrentMoney);
  Synced(ledger.earned, global.TotalEarnMoney);
  Synced(ledger.spent, global.TotalSpendMoney);
  return ledger;
}

// Totals past the float range stay at its edge, as a record file reads them.
float AsStored(double value) {
  constexpr double kMax = std::numeric_limits<float>::max();
  return static_cast<float>(std::clamp(value, -kMax, kMax));
}

void Store(const Ledger& ledger) {
  GlobalPersistData& global = GlobalPersistData::Instance();
  global.CurrentMoney = AsStored(ledger.money);
  global.TotalEarnMoney = AsStored(ledger.earned);
  global.TotalSpendMoney = AsStored(ledger.spent);
}

bool FitsFloat(double value) { return std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max(); }
}  // namespace

float Wallet::Money() { return GlobalPersistData::Instance().CurrentMoney; }
float Wallet::TotalEarned() { return GlobalPersistData::Instance().TotalEarnMoney; }
float Wallet::TotalSpent() { return GlobalPersistData::Instance().TotalSpendMoney; }

bool Wallet::Sane(float amount, std::string_view what) {
  const double after = Book().money + amount;
  if (std::isfinite(amount) && FitsFloat(after)) {
    lastRefusal.clear();
    return true;
  }
  std::string line = std::string(what) + " of " + std::to_string(amount) + " is not a number; nothing paid";
  if (line != lastRefusal) engine::Log::Error(line);
  lastRefusal = std::move(line);
  return false;
}

void Wallet::Changed(float delta) { EventManager::OnMoneyChanged.Raise(Money(), delta); }

bool Wallet::Earn(float amount, std::string_view source) {
  if (!Sane(amount, source)) return false;
  Ledger& ledger = Book();
  ledger.money += amount;
  ledger.earned += amount;
  Store(ledger);
  Changed(amount);
  return true;
}

bool Wallet::Spend(float amount, std::string_view reason) {
  if (!Sane(-amount, reason)) return false;
  Ledger& ledger = Book();
  ledger.money -= amount;
  ledger.spent += amount;
  Store(ledger);
  const GlobalPersistData& global = GlobalPersistData::Instance();
  Orvix::Transaction("money", global.CurrentLevel, WholeAmount(-amount), WholeAmount(global.CurrentMoney),
                     std::string(reason));
  Changed(-amount);
  return true;
}

bool Wallet::Credit(float amount, std::string_view source) {
  if (!Sane(amount, source)) return false;
  Ledger& ledger = Book();
  ledger.money += amount;
  Store(ledger);
  Changed(amount);
  return true;
}

bool Wallet::SetForDebug(float amount) {
  if (!std::isfinite(amount)) return Sane(amount, "debug money");
  Ledger& ledger = Book();
  const float delta = static_cast<float>(amount - ledger.money);
  ledger.money = amount;
  Store(ledger);
  Changed(delta);
  return true;
}

}  // namespace game
