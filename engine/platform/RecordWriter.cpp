#include "engine/platform/RecordWriter.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

#include "engine/platform/JsonText.h"
#include "engine/platform/Log.h"
#include "engine/platform/NumberText.h"

namespace engine {
namespace {

// Where the standard library writes and reads floats itself, texts are made in a stack
// buffer; elsewhere (the browser's library) NumberText stands in, byte for byte the same.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define TI_NATIVE_FLOAT_TEXT 1
#endif

std::optional<double> ReadDouble(std::string_view text) {
#ifdef TI_NATIVE_FLOAT_TEXT
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
#else
  return NumberText::ParseDouble(text);
#endif
}

// What a JSON reader that parses numbers as doubles gets back for this text.
bool ReadsBackAs(std::string_view text, float expected) {
  const std::optional<double> read = ReadDouble(text);
  if (!read) return false;
  const double parsed = *read;
  // Values a hair above FLT_MAX still round to it.
  float value = parsed > FLT_MAX ? FLT_MAX : parsed < -FLT_MAX ? -FLT_MAX : static_cast<float>(parsed);
  return value == expected && std::signbit(value) == std::signbit(expected);
}

// A float's text in a fixed buffer: the shortest digits in the given form, or with a precision.
class FloatChars {
 public:
#ifdef TI_NATIVE_FLOAT_TEXT
  std::string_view Shortest(float value, bool fixed) {
    return View(std::to_chars(_buffer, _buffer + sizeof _buffer, value,
                              fixed ? std::chars_format::fixed : std::chars_format::scientific));
  }
  std::string_view Scientific(float value, int precision) {
    return View(std::to_chars(_buffer, _buffer + sizeof _buffer, value, std::chars_format::scientific, precision));
  }

 private:
  std::string_view View(std::to_chars_result result) { return {_buffer, static_cast<std::size_t>(result.ptr - _buffer)}; }
  char _buffer[64];  // the fixed form below 1e16 is at most 24 characters
#else
  std::string_view Shortest(float value, bool fixed) {
    return Keep(fixed ? NumberText::ShortestFixed(value) : NumberText::ShortestScientific(value));
  }
  std::string_view Scientific(float value, int precision) { return Keep(NumberText::Scientific(value, precision)); }

 private:
  std::string_view Keep(std::string text) {
    _kept = std::move(text);
    return _kept;
  }
  std::string _kept;
#endif
};

}  // namespace

std::string RecordWriter::FloatText(float value, std::string_view key) {
  std::string text;
  AppendFloatText(text, value, key);
  return text;
}

void RecordWriter::AppendFloatText(std::string& out, float value, std::string_view key) {
  if (!std::isfinite(value)) {
    float clamped = std::isnan(value) ? 0.0f : value > 0 ? FLT_MAX : -FLT_MAX;
    Log::Warning("RecordWriter: '" + std::string(key) + "' is " +
                 (std::isnan(value) ? "NaN" : value > 0 ? "+infinity" : "-infinity") + "; writing " +
                 FloatText(clamped, key));
    value = clamped;
  }
  // Plain digits for everyday magnitudes (8000000.0, not 8e+06); exponents for the extremes.
  float magnitude = std::fabs(value);
  const bool fixed = magnitude == 0 || (magnitude >= 1e-5f && magnitude < 1e16f);
  FloatChars chars;
  std::string_view text = chars.Shortest(value, fixed);
  // Reading through a double rounds twice; for the rare float whose shortest digits do not
  // survive that, write more digits until they do.
  for (int precision = 8; !ReadsBackAs(text, value) && precision <= 16; ++precision)
    text = chars.Scientific(value, precision);
  out += text;
  if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

void RecordWriter::AppendKey(std::string& json, std::string_view key, bool first) {
  if (!first) json += ',';
  JsonText::AppendString(json, key);
  json += ':';
}

void RecordWriter::AppendValue(std::string& json, std::string_view, int value) {
  char buffer[16];
  json.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

void RecordWriter::AppendValue(std::string& json, std::string_view key, float value) {
  AppendFloatText(json, value, key);
}

void RecordWriter::AppendValue(std::string& json, std::string_view, bool value) {
  json += value ? "true" : "false";
}

}  // namespace engine
