/*
 * Position, rotation and delay helpers sit here beside the number formatting for on-screen text.
 * The three axis setters share SetAxis, and AbbreviateNumber leaves its rounding to FormatFixed.
 * No state is kept between calls.
 */
#include "game/core/Brevant.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/math/Mathf.h"
#include "engine/platform/NumberText.h"

namespace game {

engine::RoutineId Brevant::WaitAndAction(engine::Component& owner, float delayTime, std::function<void()> action) {
  return owner.WaitAndAction(delayTime, std::move(action));
}

namespace {
void SetAxis(engine::Transform& t, int axis, float value, engine::Space space) {
  if (space == engine::Space::Self) {
    // The position is copied, changed on one axis and written back whole, so the other two axes
    // keep their values.
    glm::vec3 p = t.localPosition();
    p[axis] = value;
    t.SetLocalPosition(p);
  } else {
    glm::vec3 p = t.position();
    p[axis] = value;
    t.SetPosition(p);
  }
}
}  // namespace

void Brevant::SetX_Pos(engine::Transform& t, float value, engine::Space space) { SetAxis(t, 0, value, space); }
void Brevant::SetY_Pos(engine::Transform& t, float value, engine::Space space) { SetAxis(t, 1, value, space); }
void Brevant::SetZ_Pos(engine::Transform& t, float value, engine::Space space) { SetAxis(t, 2, value, space); }

void Brevant::LookAtSmoothly(engine::Transform& t, const engine::Transform& target, float smoothness) {
  const glm::vec3 dir = target.position() - t.position();
  // Two nearly coincident points give no direction to look along, so the rotation stays as it is.
  if (glm::length(dir) < 1e-6f) return;
  t.SetRotation(engine::RotateTowards(t.rotation(), engine::LookRotation(dir), smoothness));
}

std::string FormatFixed(double value, int decimals) {
  if (!std::isfinite(value)) return value != value ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
  const double scale = std::pow(10.0, decimals);
  // Rounding before printing settles the ties: 0.25 at one decimal becomes 0.3, where printf alone
  // would give 0.2.
  double rounded = std::round(value * scale) / scale;  // std::round takes halves away from zero
  // Minus zero compares equal to zero, so -0.04 at one decimal prints "0.0".
  if (rounded == 0) rounded = 0;                        // no "-0"
  std::array<char, 64> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, rounded);
  return buffer.data();
}

std::string FormatReal(float value) {
  if (!std::isfinite(value)) return value != value ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
  std::string text = engine::NumberText::Shortest(value);
  for (char& c : text)
    if (c == 'e') c = 'E';
  return text;
}

std::string Brevant::AbbrevationUtility::AbbreviateNumber(float number, std::string_view stringFormat) {
  static const std::array<std::pair<double, const char*>, 6> abbrevations = {{
      {1e18, "S"}, {1e15, "Q"}, {1e12, "T"}, {1e9, "B"}, {1e6, "M"}, {1e3, "K"},
  }};
  const double value = number;
  // Thresholds run from large to small and the first that fits wins, so the order matters; the
  // absolute value lets -2500000 become "-2.5M".
  for (const auto& [threshold, suffix] : abbrevations)
    if (threshold <= std::fabs(value)) return FormatFixed(value / threshold, 1) + suffix;
  // "F2" gives two decimals; a format without a leading F or without digits gives none.
  int decimals = 0;
  if (stringFormat.size() >= 2 && (stringFormat[0] == 'F' || stringFormat[0] == 'f')) {
    decimals = 0;
    for (char c : stringFormat.substr(1))
      if (c >= '0' && c <= '9') decimals = decimals * 10 + (c - '0');
  }
  return FormatFixed(value, decimals);
}

}  // namespace game
