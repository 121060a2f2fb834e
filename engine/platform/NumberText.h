#pragma once
// Number text the way std::to_chars and std::from_chars write and read it, for standard
// libraries that lack their floating-point forms (the browser's). Files written through these
// are byte for byte the ones the native build writes.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class NumberText {
 public:
  // std::to_chars(value): the shortest digits that read back to the same float, fixed or
  // scientific, whichever is shorter (fixed on a tie).
  static std::string Shortest(float value);
  // std::to_chars(value, std::chars_format::fixed).
  static std::string ShortestFixed(float value);
  // std::to_chars(value, std::chars_format::scientific).
  static std::string ShortestScientific(float value);
  // std::to_chars(value, std::chars_format::scientific, precision).
  static std::string Scientific(float value, int precision);
  // std::from_chars over the whole text (general format): nothing when the text is not a
  // number or its value is out of a double's range (too large, or too small to be told from 0).
  static std::optional<double> ParseDouble(std::string_view text);

 private:
  struct Digits {
    std::string digits;  // no leading zeros; "0" for zero
    int exponent = 0;    // of the first digit: value = d.ddd x 10^exponent
    bool negative = false;
  };
  static Digits ShortestDigits(float value);
  static std::string FixedText(const Digits& d, float value);
  static std::string ScientificText(const Digits& d);
};

}  // namespace engine
