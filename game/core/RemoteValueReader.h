#pragma once
// Reads remote durations, periods, costs and start times with a sanity check, so a bad remote
// value (0, negative, not a number) falls back to the built-in default instead of dividing by
// zero or firing at once. Each refused value is logged once per key.
#include <string>

namespace game {

class RemoteValueReader {
 public:
  static constexpr float kNever = -1.f;  // a start time that switches its offer off

  // Durations, periods and costs: finite and > 0.
  static float Positive(const std::string& key, float defaultValue);
  // Seconds from the start of a map: finite and >= 0, or kNever when the key allows it.
  static float StartTime(const std::string& key, float defaultValue, bool allowNever = false);
};

}  // namespace game
