/*
 * Turns seconds into countdown text, rounding before the split: 299.6 becomes 300 and then
 * "05:00".
 */
#include "game/core/CountdownText.h"

#include <cmath>
#include <algorithm>
#include <cstdio>

namespace game {

std::string CountdownText::Format(float secondsLeft) {
  if (!std::isfinite(secondsLeft) || secondsLeft <= 0.f) return "00:00";
  // The cap keeps huge times within llround's range.
  const long long whole = std::llround(std::min(secondsLeft, 1e9f));
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld", whole / 60, whole % 60);
  return text;
}

}  // namespace game
