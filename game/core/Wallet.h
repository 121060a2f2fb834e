#pragma once
// The player's money. Every change comes through here, so each one is checked the same way:
// a sum that is not a finite number is refused with a log line and changes nothing; the
// totals earned and spent move with it; a spend is reported to analytics as a transaction;
// and EventManager::OnMoneyChanged carries the new amount and the change, once per change.
#include <string_view>

namespace game {

class Wallet {
 public:
  static float Money();
  static float TotalEarned();
  static float TotalSpent();

  // Income (the income step, a tap): adds to the money and to the total earned.
  static bool Earn(float amount, std::string_view source);
  // A payment: takes from the money, adds to the total spent, reports the transaction.
  static bool Spend(float amount, std::string_view reason);
  // Money given back or restored (not earned through play): adds to the money only.
  static bool Credit(float amount, std::string_view source);
  // The automation's `debug money`: the money becomes amount; neither earned nor spent.
  static bool SetForDebug(float amount);

 private:
  static bool Sane(float amount, std::string_view what);
  static void Changed(float delta);
};

}  // namespace game
