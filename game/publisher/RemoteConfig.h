#pragma once
// The game's read-only view of the publisher's remote configuration: a map of
// key to text, read through typed getters that fall back to the caller's default
// whenever a key is absent or its text does not parse. Locally the map is
// filled from a JSON file of key -> text.
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace game {

class RemoteConfig {
 public:
  static RemoteConfig& GetInstance();

  float GetFloat(const std::string& key, float defaultValue) const;
  int GetInt(const std::string& key, int defaultValue) const;
  bool GetBool(const std::string& key, bool defaultValue) const;
  // The key's real when it parses and passes valid; nothing when the key is absent or its
  // value is refused (reported once, as not meeting rule, e.g. "a price above 0").
  template <class Valid>
  std::optional<float> GetFloatWhere(const std::string& key, Valid valid, const char* rule) const {
    const std::string* text = Find(key);
    if (!text) return std::nullopt;
    const std::optional<float> value = ParsedFloat(*text);
    if (value && valid(*value)) return value;
    WarnOnce(key, *text, rule, "");
    return std::nullopt;
  }

  // At most a short, printable excerpt of a value, for log lines.
  static std::string Excerpt(const std::string& text);

  // Replaces the configuration with the file's object. Numbers and booleans are
  // taken as their text; other values are skipped with a warning. A missing file
  // leaves the configuration empty (normal when offline); an unreadable or
  // malformed one is logged as an error and also leaves it empty.
  // Returns whether a configuration was read.
  bool LoadFile(const std::filesystem::path& file);
  // The same for a text already read; source names it in log lines.
  bool LoadText(std::string_view text, const std::string& source);

  bool Has(const std::string& key) const { return _values.contains(key); }
  size_t Size() const { return _values.size(); }
  void Set(const std::string& key, std::string text);
  void Clear();

 private:
  RemoteConfig() = default;
  const std::string* Find(const std::string& key) const;
  static std::optional<float> ParsedFloat(const std::string& text);
  void WarnOnce(const std::string& key, const std::string& text, const char* type,
                const std::string& defaultText) const;

  std::map<std::string, std::string> _values;
  // Keys already reported as malformed, so a getter called every frame logs once.
  mutable std::set<std::string> _warnedKeys;
};

}  // namespace game
