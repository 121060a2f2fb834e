/*
 * Stores booleans and integer arrays as the ints and strings that Preferences takes. An array
 * becomes a type byte followed by four bytes per value, lowest byte first, and the block is saved
 * as Base64; GetIntArray reverses this and checks the form before reading values. A missing key
 * gives the default array, while a damaged or wrongly typed entry gives an empty one and a logged
 * error.
 */
#include "engine/platform/PreferenceForms.h"

#include <cstdint>

#include "engine/platform/Base64.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"

namespace engine {

bool PreferenceForms::SetBool(std::string_view key, bool value) { return Preferences::SetInt(key, value ? 1 : 0); }

bool PreferenceForms::GetBool(std::string_view key, bool defaultValue) {
  // Only 1 reads as true; a stored 2 is false even when the default is true.
  return Preferences::GetInt(key, defaultValue ? 1 : 0) == 1;
}

std::string PreferenceForms::EncodeIntArray(const std::vector<int>& values) {
  std::string text;
  AppendIntArray(text, values);
  return text;
}

void PreferenceForms::AppendIntArray(std::string& text, const std::vector<int>& values) {
  thread_local std::vector<std::uint8_t> block;  // kept: its room serves the next save
  block.clear();
  block.reserve(values.size() * 4 + 1);
  block.push_back(kIntArrayTypeCode);
  for (int value : values) {
    auto bits = static_cast<std::uint32_t>(value);
    // 258 is written as the bytes 02 01 00 00, whatever the machine's own byte order.
    for (int shift = 0; shift < 32; shift += 8) block.push_back(std::uint8_t(bits >> shift));
  }
  Base64::Append(text, block);
}

bool PreferenceForms::SetIntArray(std::string_view key, const std::vector<int>& values) {
  return Preferences::SetString(key, EncodeIntArray(values));
}

std::vector<int> PreferenceForms::GetIntArray(std::string_view key, int defaultValue, int defaultSize) {
  if (!Preferences::HasKey(key)) {
    if (defaultSize < 0) {
      Log::Warning("PreferenceForms: negative default size for " + std::string(key) + "; using 0");
      defaultSize = 0;
    }
    return std::vector<int>(static_cast<std::size_t>(defaultSize), defaultValue);
  }
  // An entry of another type reads as empty text, which is rejected below like any bad text.
  std::optional<std::vector<std::uint8_t>> block = Base64::Decode(Preferences::GetString(key));
  // An empty array is still one type byte, so a block without bytes is corrupt. Emptiness is
  // tested first because size() - 1 would wrap around on it.
  if (!block || block->empty() || (block->size() - 1) % 4 != 0) {
    Log::Error("Corrupt preference file for " + std::string(key));
    return {};
  }
  if ((*block)[0] != kIntArrayTypeCode) {
    Log::Error(std::string(key) + " is not a " + "Int32" + " array");
    return {};
  }
  std::vector<int> values;
  values.reserve((block->size() - 1) / 4);
  for (std::size_t i = 1; i < block->size(); i += 4) {
    std::uint32_t bits = 0;
    for (int b = 0; b < 4; ++b) bits |= std::uint32_t((*block)[i + b]) << (8 * b);
    values.push_back(static_cast<int>(bits));
  }
  return values;
}

}  // namespace engine
