#pragma once
// Reads record JSON onto a record (see RecordWriter for the Visit contract): each key
// present sets its field, missing keys keep the field's value, unknown keys are ignored.
// Any JSON number fits an int or float field; a value of the wrong kind is skipped with
// a warning naming the key. Whole numbers are clamped to +-kIntLimit, so that a record's
// counters leave room for the arithmetic the game does on them.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class RecordReader {
 public:
  // False, with the record untouched, when the text is not a JSON object.
  template <class R>
  static bool FromJson(std::string_view text, R& record) {
    std::optional<Fields> fields = Parse(text);
    if (!fields) return false;
    FieldSetter setter{*fields};
    record.Visit(setter);
    return true;
  }

  // True when the text is a JSON object with at least one of the record's keys holding a
  // value of the field's kind: an object with none ({} or only foreign keys) is no record.
  template <class R>
  static bool HasRecordField(std::string_view text) {
    std::optional<Fields> fields = Parse(text, false);
    if (!fields) return false;
    R probe;
    FieldCounter counter{*fields};
    probe.Visit(counter);
    return counter.found > 0;
  }

  static constexpr int kIntLimit = 1'000'000'000;

 private:
  // A top-level value of the object, reduced to what a record field can take.
  struct Value {
    enum class Kind { Integer, Unsigned, Real, Bool, Other } kind = Kind::Other;
    std::int64_t integer = 0;
    std::uint64_t unsignedInteger = 0;
    double real = 0;
    bool boolean = false;
  };
  using Fields = std::map<std::string, Value, std::less<>>;

  struct FieldSetter {
    const Fields& fields;
    template <class T>
    void operator()(std::string_view key, T& field) {
      static_assert(std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, bool>,
                    "record fields are int, float or bool");
      auto found = fields.find(key);
      if (found != fields.end()) Set(key, found->second, field);
    }
  };

  struct FieldCounter {
    const Fields& fields;
    int found = 0;
    template <class T>
    void operator()(std::string_view key, T&) {
      auto it = fields.find(key);
      if (it == fields.end()) return;
      const bool isBool = it->second.kind == Value::Kind::Bool;
      const bool isNumber = it->second.kind != Value::Kind::Bool && it->second.kind != Value::Kind::Other;
      if (std::is_same_v<T, bool> ? isBool : isNumber) ++found;
    }
  };

  static std::optional<Fields> Parse(std::string_view text, bool warn = true);
  static void Set(std::string_view key, const Value& value, int& field);
  static void Set(std::string_view key, const Value& value, float& field);
  static void Set(std::string_view key, const Value& value, bool& field);
};

}  // namespace engine
