/*
 * Reads a remote number and lets it through only if it passes the test for its kind. Positive and
 * StartTime each hand Checked a rule and a wording for the log, and Checked does the lookup, the
 * test and the fallback.
 */
#include "game/core/RemoteValueReader.h"

#include <cmath>
#include <set>

#include "engine/platform/Log.h"
#include "game/core/Brevant.h"
#include "game/publisher/RemoteConfig.h"

namespace game {

namespace {

// The rules are passed as plain function pointers, which a lambda with captures cannot become, so
// allowNever travels as an argument. The default is returned untested, so callers must pass a
// usable one.
float Checked(const std::string& key, float defaultValue, bool (*usable)(float, bool), bool allowNever,
              const char* what) {
  const float value = RemoteConfig::GetInstance().GetFloat(key, defaultValue);
  if (usable(value, allowNever)) return value;
  static std::set<std::string> reported;
  if (reported.insert(key).second)
    engine::Log::Warning("Remote value " + key + " = " + FormatReal(value) + " is not " + what + "; using " +
                         FormatReal(defaultValue));
  return defaultValue;
}

}  // namespace

float RemoteValueReader::Positive(const std::string& key, float defaultValue) {
  return Checked(
      key, defaultValue, [](float v, bool) { return std::isfinite(v) && v > 0.f; }, false, "a positive amount");
}

float RemoteValueReader::StartTime(const std::string& key, float defaultValue, bool allowNever) {
  return Checked(
      key, defaultValue,
      [](float v, bool never) { return (std::isfinite(v) && v >= 0.f) || (never && v == kNever); }, allowNever,
      allowNever ? "a start time (seconds, or -1 for never)" : "a start time in seconds");
}

}  // namespace game
