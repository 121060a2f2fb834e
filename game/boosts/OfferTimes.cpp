/*
 * Replaces unusable offer times with the struct's defaults, field by field, and logs each
 * replacement.
 */
#include "game/boosts/OfferTimes.h"

#include <cmath>
#include <string>

#include "engine/platform/Log.h"

namespace game {
namespace {

void Mend(float& value, float fallback, const char* name) {
  // Infinity passes the > 0 test, so isfinite is needed to refuse it; NaN, zero and negative
  // values are refused too.
  if (std::isfinite(value) && value > 0.f) return;
  engine::Log::Warning(std::string("Offer time ") + name + " of " + std::to_string(value) + " is not positive; " +
                       std::to_string(fallback) + " used");
  value = fallback;
}

}  // namespace

// Works on a copy, so the original keeps its values; a field added to OfferTimes needs its own
// Mend line here.
OfferTimes OfferTimes::Mended() const {
  const OfferTimes defaults;
  OfferTimes t = *this;
  Mend(t.autoClickUseDuration, defaults.autoClickUseDuration, "autoClickUseDuration");
  Mend(t.incomeDisplayDuration, defaults.incomeDisplayDuration, "incomeDisplayDuration");
  Mend(t.incomeDisplayPeriod, defaults.incomeDisplayPeriod, "incomeDisplayPeriod");
  Mend(t.incomeUseDuration, defaults.incomeUseDuration, "incomeUseDuration");
  Mend(t.specialTurretDisplayPeriod, defaults.specialTurretDisplayPeriod, "specialTurretDisplayPeriod");
  Mend(t.specialTurretUseDuration, defaults.specialTurretUseDuration, "specialTurretUseDuration");
  return t;
}

}  // namespace game
