#pragma once
// The special turret's price rules: its growth after each cool-down and the payout it earns.
namespace game {

class SpecialTurretPrice {
 public:
  static constexpr float kCap = 1200000.f;
  static constexpr float kGrowth = 1.2f;
  static constexpr float kPayoutMultiple = 1.5f;
  static constexpr float kStartCost = 200.f;

  // price + price x 1.2 x incomeLevel in 32-bit steps, clamped to the cap, rounded up; never
  // below the old price (a price scaled past the cap at a map start must not drop).
  static float Next(float price, int incomeLevel);
  // A stored price that is not a positive number (an edited save, or none set yet) reads as
  // the start cost.
  static float Mended(float price);
  // One log line for a stored price that an edit broke (0 only means not set yet).
  static void WarnIfBroken(float price);
};

}  // namespace game
