#include "engine/platform/RecordWriter.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"
#include "engine/platform/NumberText.h"

namespace engine {
namespace {

// What a JSON reader that parses numbers as doubles gets back for this text.
bool ReadsBackAs(std::string_view text, float expected) {
  const std::optional<double> read = NumberText::ParseDouble(text);
  if (!read) return false;
  const double parsed = *read;
  // Values a hair above FLT_MAX still round to it.
  float value = parsed > FLT_MAX ? FLT_MAX : parsed < -FLT_MAX ? -FLT_MAX : static_cast<float>(parsed);
  return value == expected && std::signbit(value) == std::signbit(expected);
}

}  // namespace

std::string RecordWriter::FloatText(float value, std::string_view key) {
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
  std::string text = fixed ? NumberText::ShortestFixed(value) : NumberText::ShortestScientific(value);
  // Reading through a double rounds twice; for the rare float whose shortest digits do not
  // survive that, write more digits until they do.
  for (int precision = 8; !ReadsBackAs(text, value) && precision <= 16; ++precision)
    text = NumberText::Scientific(value, precision);
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

void RecordWriter::AppendKey(std::string& json, std::string_view key, bool first) {
  if (!first) json += ',';
  json += nlohmann::json(std::string(key)).dump();
  json += ':';
}

void RecordWriter::AppendValue(std::string& json, std::string_view, int value) {
  char buffer[16];
  json.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

void RecordWriter::AppendValue(std::string& json, std::string_view key, float value) {
  json += FloatText(value, key);
}

void RecordWriter::AppendValue(std::string& json, std::string_view, bool value) {
  json += value ? "true" : "false";
}

}  // namespace engine
