#pragma once
// Writes a record as compact JSON: one key per visited field, in visit order.
// A record exposes its fields through `template <class V> void Visit(V& v)` calling
// v("Name", field) for each int, float and bool field.
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class RecordWriter {
 public:
  template <class R>
  static std::string ToJson(R& record) {
    std::string json;
    AppendJson(record, json);
    return json;
  }
  // The same appended to json: a buffer kept between saves makes no allocation.
  template <class R>
  static void AppendJson(R& record, std::string& json) {
    json += '{';
    FieldAppender appender{json};
    record.Visit(appender);
    json += '}';
  }

  // The shortest text that reads back (through a double, as JSON readers do) to the same
  // float, always with a '.' or an exponent so it reads as a real. Non-finite values are
  // clamped (+inf to FLT_MAX, -inf to -FLT_MAX, NaN to 0) with a warning naming the key.
  static std::string FloatText(float value, std::string_view key);
  static void AppendFloatText(std::string& out, float value, std::string_view key);

 private:
  struct FieldAppender {
    std::string& json;
    bool first = true;
    template <class T>
    void operator()(std::string_view key, const T& value) {
      static_assert(std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, bool>,
                    "record fields are int, float or bool");
      AppendKey(json, key, first);
      first = false;
      AppendValue(json, key, value);
    }
  };

  static void AppendKey(std::string& json, std::string_view key, bool first);
  static void AppendValue(std::string& json, std::string_view key, int value);
  static void AppendValue(std::string& json, std::string_view key, float value);
  static void AppendValue(std::string& json, std::string_view key, bool value);
};

}  // namespace engine
