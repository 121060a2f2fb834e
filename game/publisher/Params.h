#pragma once
// The parameter bag of one analytics event: up to four text, four whole-number
// and four real values, filled by chained Set calls and handed to Orvix.
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

class Params {
 public:
  static constexpr int kMaxPerKind = 4;

  // The index of each alternative is the kind: 0 text, 1 whole number, 2 real.
  using Value = std::variant<std::string, int32_t, double>;
  struct Entry {
    std::string key;
    Value value;
  };

  static Params New() { return Params(); }

  // Keys are copied only when new, so a bag kept and refilled each time costs no allocation.
  Params& Set(std::string_view key, std::string value);
  Params& Set(std::string_view key, const char* value);
  Params& Set(std::string_view key, int value);
  Params& Set(std::string_view key, double value);

  // Wider or unsigned whole numbers (3L, int64_t, size_t) land in the whole-number
  // map when they fit 32 bits; anything else is refused rather than cut short.
  template <std::integral T>
    requires(!std::same_as<T, int> && !std::same_as<T, bool>)
  Params& Set(std::string_view key, T value) {
    if (std::in_range<int32_t>(value)) return Set(key, static_cast<int>(value));
    RefuseOutOfRange(key, std::to_string(value));
    return *this;
  }
  // A bool has no kind of its own; make the caller choose text or a number.
  Params& Set(std::string_view key, bool value) = delete;

  std::optional<std::string> Text(const std::string& key) const;
  std::optional<int32_t> Int(const std::string& key) const;
  std::optional<double> Real(const std::string& key) const;
  int TextCount() const { return CountOfKind(0); }
  int IntCount() const { return CountOfKind(1); }
  int RealCount() const { return CountOfKind(2); }

  // Every entry in the order its key was first set.
  const std::vector<Entry>& Entries() const { return _entries; }

  // A flat object in insertion order; text as strings, whole numbers as integers,
  // reals as numbers. A key used by two kinds keeps both, the later as "key:int"/"key:real"/"key:text".
  nlohmann::ordered_json ToJson() const;

 private:
  Params& Store(std::string_view key, Value value);
  int CountOfKind(size_t kind) const;
  const Value* Find(const std::string& key, size_t kind) const;
  static void RefuseOutOfRange(std::string_view key, const std::string& value);

  std::vector<Entry> _entries;
};

}  // namespace game
