#pragma once
// The words and numbers the HUD writes, in one place so labels and tests agree: money and
// prices abbreviated with no decimals below 1000, income rates with one.
#include <string>

namespace game {

class HudTexts {
 public:
  static inline const char* kMaxTurret = "MAX TURRET";
  static inline const char* kMaxRoute = "MAX ROUTE";
  static inline const char* kMaxIncome = "MAX INCOME";
  static inline const char* kRouteNeeded = "Route\nNeeded";
  static inline const char* kMerging = "MERGING";  // on the next-map button while a merge runs

  // "1.5K": the money counter and the next-map price (no currency sign).
  static std::string Money(float money);
  // "$2.0M": an upgrade's price.
  static std::string Price(float price);
  // "$12.5/sec".
  static std::string Rate(float perSecond);
  // "LEVEL 3".
  static std::string Level(int map);
  // "Claim $1500": the whole amount, not abbreviated.
  static std::string Claim(float amount);
};

}  // namespace game
