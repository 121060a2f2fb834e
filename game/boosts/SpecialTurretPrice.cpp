/*
 * Works out the offer's next price from the current one and the income level, and replaces an
 * unusable stored price with the start cost.
 */
#include "game/boosts/SpecialTurretPrice.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/platform/Log.h"

namespace game {

float SpecialTurretPrice::Next(float price, int incomeLevel) {
  // volatile keeps every step a 32-bit float, as the price has always been computed.
  volatile float grown = price * kGrowth;
  grown = grown * static_cast<float>(incomeLevel);
  grown = price + grown;
  // A price of 1000000 at income level 1 grows to 2200000 and is cut to 1200000; one already at
  // 1500000 keeps its value through the max.
  const float clamped = std::ceil(std::clamp(static_cast<float>(grown), 0.f, kCap));
  return std::max(price, clamped);
}

float SpecialTurretPrice::Mended(float price) { return std::isfinite(price) && price > 0.f ? price : kStartCost; }

void SpecialTurretPrice::WarnIfBroken(float price) {
  if (price == 0.f || (std::isfinite(price) && price > 0.f)) return;
  engine::Log::Warning("Special turret price " + std::to_string(price) + " is not a positive number; " +
                       std::to_string(kStartCost) + " used");
}

}  // namespace game
