#include "game/core/CountdownFormatter.h"

#include <cmath>
#include <cstdio>

namespace game {

std::string CountdownFormatter::Format(double secondsLeft) {
  // Rounded first, so the seconds can never round up to 60.
  const double whole = std::isfinite(secondsLeft) && secondsLeft > 0 ? std::round(secondsLeft) : 0.0;
  const long long total = whole < 1e12 ? static_cast<long long>(whole) : 999999999999LL;
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld", total / 60, total % 60);
  return text;
}

}  // namespace game
