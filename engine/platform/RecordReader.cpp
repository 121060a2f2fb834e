/*
 * Turns JSON text into a map of tagged values, then converts them one at a time into int, float or
 * bool fields. Parse runs once per text, and FieldSetter looks up each visited key in its result
 * and calls the Set overload for that field's type.
 */
#include "engine/platform/RecordReader.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"

namespace engine {
namespace {

void WarnSkipped(std::string_view key, std::string_view expected) {
  Log::Warning("RecordReader: '" + std::string(key) + "' is not " + std::string(expected) +
               "; the field keeps its value");
}

void WarnClamped(std::string_view key) {
  Log::Warning("RecordReader: '" + std::string(key) + "' is out of range; clamped");
}

}  // namespace

std::optional<RecordReader::Fields> RecordReader::Parse(std::string_view text, bool warn) {
  // With exceptions off, malformed text gives a discarded value, which is not an object, so the
  // check below covers it too.
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) {
    if (warn) Log::Warning("RecordReader: the text is not a JSON object; the record is left unchanged");
    return std::nullopt;
  }
  Fields fields;
  for (const auto& [key, element] : json.items()) {
    Value value;
    // Tested first because is_number_integer is also true for unsigned values; one above the int64
    // range, such as 18446744073709551615, would otherwise be read as signed.
    if (element.is_number_unsigned()) {
      value.kind = Value::Kind::Unsigned;
      value.unsignedInteger = element.get<std::uint64_t>();
    } else if (element.is_number_integer()) {
      value.kind = Value::Kind::Integer;
      value.integer = element.get<std::int64_t>();
    } else if (element.is_number_float()) {
      value.kind = Value::Kind::Real;
      value.real = element.get<double>();
    } else if (element.is_boolean()) {
      value.kind = Value::Kind::Bool;
      value.boolean = element.get<bool>();
    }
    fields[key] = value;
  }
  return fields;
}

void RecordReader::Set(std::string_view key, const Value& value, int& field) {
  constexpr std::int64_t kLimit = kIntLimit;
  auto clamp = [&](std::int64_t whole) {
    if (whole < -kLimit || whole > kLimit) WarnClamped(key);
    field = int(std::clamp(whole, -kLimit, kLimit));
  };
  switch (value.kind) {
    case Value::Kind::Integer: clamp(value.integer); return;
    // Capped one past the limit before the cast, so a huge value cannot turn negative yet still
    // warns: 5000000000 becomes 1000000001, then 1000000000.
    case Value::Kind::Unsigned: clamp(std::int64_t(std::min<std::uint64_t>(value.unsignedInteger, kLimit + 1))); return;
    case Value::Kind::Real: {
      const double whole = std::trunc(value.real);  // a JSON number is never NaN
      // Compared as doubles first, since casting a double outside the int64 range is undefined:
      // 1e300 becomes kLimit + 1 and is clamped, while -2.7 gives -2.
      clamp(whole < double(-kLimit) ? -kLimit - 1 : whole > double(kLimit) ? kLimit + 1 : std::int64_t(whole));
      return;
    }
    default:
      WarnSkipped(key, "a number");
  }
}

void RecordReader::Set(std::string_view key, const Value& value, float& field) {
  switch (value.kind) {
    case Value::Kind::Integer: field = float(value.integer); return;
    case Value::Kind::Unsigned: field = float(value.unsignedInteger); return;
    case Value::Kind::Real: {
      // Anything below the overflow threshold rounds to a finite float; beyond it is clamped.
      constexpr double kOverflow = 3.4028235677973366e38;  // FLT_MAX + half an ulp
      double real = value.real;
      if (std::fabs(real) >= kOverflow) WarnClamped(key);
      // A double between FLT_MAX and kOverflow becomes FLT_MAX without a warning, as rounding
      // would give.
      field = real > FLT_MAX ? FLT_MAX : real < -FLT_MAX ? -FLT_MAX : float(real);
      return;
    }
    default:
      WarnSkipped(key, "a number");
  }
}

void RecordReader::Set(std::string_view key, const Value& value, bool& field) {
  if (value.kind == Value::Kind::Bool)
    field = value.boolean;
  else
    WarnSkipped(key, "true or false");
}

}  // namespace engine
