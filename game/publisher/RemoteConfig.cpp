/*
 * Holds the configuration as raw text and parses it on each typed read, so a bad value costs just
 * its own key. LoadFile reads the file and hands the text to LoadText, which fills the map through
 * Set. Both loaders start by clearing, so a failed load leaves no older values in force. Getters
 * look a key up with Find, try the parser and otherwise return the default, with WarnOnce limiting
 * the log to one line per key until the key is set again or the configuration cleared.
 */
#include "game/publisher/RemoteConfig.h"

#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"
#include "engine/platform/NumberText.h"
#include "game/publisher/ConfigValueParser.h"

namespace game {
namespace {

std::string FloatText(float value) { return engine::NumberText::Shortest(value); }

}  // namespace

RemoteConfig& RemoteConfig::GetInstance() {
  static RemoteConfig instance;
  return instance;
}

// The pointer refers to the text inside the map, so it must not be kept across a Clear or a load.
const std::string* RemoteConfig::Find(const std::string& key) const {
  const auto it = _values.find(key);
  return it == _values.end() ? nullptr : &it->second;
}

float RemoteConfig::GetFloat(const std::string& key, float defaultValue) const {
  const std::string* text = Find(key);
  // An absent key is normal and gives the default silently; a warning is kept for text that is
  // present but does not parse.
  if (!text) return defaultValue;
  if (const auto value = ConfigValueParser::ParseFloat(*text)) return *value;
  WarnOnce(key, *text, "real number", FloatText(defaultValue));
  return defaultValue;
}

int RemoteConfig::GetInt(const std::string& key, int defaultValue) const {
  const std::string* text = Find(key);
  if (!text) return defaultValue;
  if (const auto value = ConfigValueParser::ParseInt(*text)) return *value;
  WarnOnce(key, *text, "32-bit whole number", std::to_string(defaultValue));
  return defaultValue;
}

bool RemoteConfig::GetBool(const std::string& key, bool defaultValue) const {
  const std::string* text = Find(key);
  if (!text) return defaultValue;
  if (const auto value = ConfigValueParser::ParseBool(*text)) return *value;
  WarnOnce(key, *text, "true/false value", defaultValue ? "true" : "false");
  return defaultValue;
}

// Lets the GetFloatWhere template in the header parse a value without that header including the
// parser.
std::optional<float> RemoteConfig::ParsedFloat(const std::string& text) { return ConfigValueParser::ParseFloat(text); }

std::string RemoteConfig::Excerpt(const std::string& text) {
  constexpr size_t kShown = 40;
  std::string excerpt;
  for (size_t i = 0; i < text.size() && i < kShown; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Control and non-ASCII bytes become question marks, so a value cannot break up the log line;
    // a two-byte UTF-8 letter shows as two of them.
    excerpt += c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
  }
  // A text of 50 bytes gives its first 40 followed by "... (50 bytes)".
  if (text.size() > kShown) excerpt += "... (" + std::to_string(text.size()) + " bytes)";
  return excerpt;
}

void RemoteConfig::WarnOnce(const std::string& key, const std::string& text, const char* type,
                            const std::string& defaultText) const {
  // insert reports false for a key already in the set, which ends repeated reports here. The set
  // is mutable because the getters are const.
  if (!_warnedKeys.insert(key).second) return;
  // GetFloatWhere passes an empty defaultText, since it has no default to name.
  engine::Log::Warning("Remote config: '" + Excerpt(key) + "' = \"" + Excerpt(text) + "\" is not a valid " + type +
                       (defaultText.empty() ? std::string("; the built-in value applies.")
                                            : "; using the default " + defaultText + "."));
}

bool RemoteConfig::LoadFile(const std::filesystem::path& file) {
  Clear();
  // With an error code exists does not throw on a file system error; it returns false, and the
  // file counts as missing.
  std::error_code error;
  if (!std::filesystem::exists(file, error)) {
    engine::Log::Info("Remote config: no file at " + file.string() + "; built-in defaults apply.");
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  // On some platforms a directory opens as a stream without an error, hence the separate test.
  if (!in || std::filesystem::is_directory(file, error)) {
    engine::Log::Error("Remote config: cannot read " + file.string() + "; built-in defaults apply.");
    return false;
  }

  // The extra parentheses around the first iterator keep this from being read as a function
  // declaration.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return LoadText(text, file.string());
}

bool RemoteConfig::LoadText(std::string_view text, const std::string& source) {
  Clear();
  // The last argument turns parse exceptions off; malformed text comes back as a discarded value
  // instead.
  nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    engine::Log::Error("Remote config: " + source + " is not valid JSON; built-in defaults apply.");
    return false;
  }
  if (!root.is_object()) {
    engine::Log::Error("Remote config: " + source +
                       " must hold a JSON object of key -> text; built-in defaults apply.");
    return false;
  }

  for (const auto& [key, value] : root.items()) {
    if (value.is_string()) {
      Set(key, value.get<std::string>());
    } else if (value.is_number() || value.is_boolean()) {
      // The number 1.5 is stored as "1.5" and true as "true", so the getters parse them like any
      // other text.
      Set(key, value.dump());
    } else {
      engine::Log::Warning("Remote config: '" + Excerpt(key) + "' in " + source +
                           " is not text, a number or a boolean; skipped.");
    }
  }
  engine::Log::Info("Remote config: " + std::to_string(_values.size()) + " keys read from " + source + ".");
  return true;
}

void RemoteConfig::Set(const std::string& key, std::string text) {
  _values[key] = std::move(text);
  _warnedKeys.erase(key);  // a new value deserves its own report
}

void RemoteConfig::Clear() {
  _values.clear();
  _warnedKeys.clear();
}

}  // namespace game
