#include "game/core/Wallet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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
}  // namespace

float Wallet::Money() { return GlobalPersistData::Instance().CurrentMoney; }
float Wallet::TotalEarned() { return GlobalPersistData::Instance().TotalEarnMoney; }
float Wallet::TotalSpent() { return GlobalPersistData::Instance().TotalSpendMoney; }

bool Wallet::Sane(float amount, std::string_view what) {
  const float after = Money() + amount;
  if (std::isfinite(amount) && std::isfinite(after)) {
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
  GlobalPersistData& global = GlobalPersistData::Instance();
  global.CurrentMoney += amount;
  global.TotalEarnMoney += amount;
  Changed(amount);
  return true;
}

bool Wallet::Spend(float amount, std::string_view reason) {
  if (!Sane(-amount, reason)) return false;
  GlobalPersistData& global = GlobalPersistData::Instance();
  global.CurrentMoney -= amount;
  global.TotalSpendMoney += amount;
  Orvix::Transaction("money", global.CurrentLevel, WholeAmount(-amount), WholeAmount(global.CurrentMoney),
                     std::string(reason));
  Changed(-amount);
  return true;
}

bool Wallet::Credit(float amount, std::string_view source) {
  if (!Sane(amount, source)) return false;
  GlobalPersistData::Instance().CurrentMoney += amount;
  Changed(amount);
  return true;
}

bool Wallet::SetForDebug(float amount) {
  if (!std::isfinite(amount)) return Sane(amount, "debug money");
  const float delta = amount - Money();
  GlobalPersistData::Instance().CurrentMoney = amount;
  Changed(delta);
  return true;
}

}  // namespace game
