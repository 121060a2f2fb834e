/*
 * Runs tables of text through the three config parsers and compares each result with an expected
 * optional, where an empty one means the text is refused. The float parser is lenient about signs,
 * brackets, grouping and currency, while the integer and boolean parsers allow little beyond
 * surrounding blanks. Rows share no state, so one can be added alone, and the trace names the text
 * of a row that fails.
 */
#include "game/publisher/ConfigValueParser.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace game {
namespace {

struct FloatCase {
  std::string text;
  // Empty means refused, which differs from zero: "1e-60" expects 0, while "" expects nothing.
  std::optional<float> expected;
};

// A number takes one sign, before or after it, and brackets count as that sign: "3-" is -3, but
// "-1-" and "(-1)" are refused. The pound row splits its literal because the hex escape would
// otherwise swallow the 8.
TEST(ConfigValueParserTest, FloatAcceptsEveryNumericStyle) {
  const FloatCase cases[] = {
      {"1.5", 1.5f},
      {"  90 ", 90.0f},
      {"\t-2.25\n", -2.25f},
      {"+3", 3.0f},
      {"3-", -3.0f},
      {"(4.5)", -4.5f},
      {"1,234.5", 1234.5f},
      {"1,000,000", 1e6f},
      {"1,5", 15.0f},  // ',' groups thousands, never a decimal comma
      {".5", 0.5f},
      {"5.", 5.0f},
      {"1e3", 1000.0f},
      {"2.5E-2", 0.025f},
      {"1e+2", 100.0f},
      {"$12.50", 12.5f},
      {"-$3", -3.0f},
      {"$-3", -3.0f},
      {"7 \xE2\x82\xAC", 7.0f},  // euro
      {"\xC2\xA3" "8", 8.0f},   // pound
      {"\xC2\xA4 9", 9.0f},     // generic currency sign
      {"($1,000)", -1000.0f},
      {"1e-60", 0.0f},  // too small to represent: zero
      {"3.4028235e38", std::numeric_limits<float>::max()},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"abc", std::nullopt},
      {"1.5abc", std::nullopt},
      {".", std::nullopt},
      {",5", std::nullopt},
      {"1.2.3", std::nullopt},
      {"1e", std::nullopt},
      {"--1", std::nullopt},
      {"-1-", std::nullopt},
      {"(-1)", std::nullopt},
      {"(1", std::nullopt},
      {"1)", std::nullopt},
      {"$$1", std::nullopt},
      {"1e39", std::nullopt},  // beyond float range
      {"1e400", std::nullopt},
      {"Infinity", std::nullopt},
      {"NaN", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("text: \"" + c.text + "\"");
    const auto actual = ConfigValueParser::ParseFloat(c.text);
    // Presence is compared first, since dereferencing an empty optional is undefined.
    ASSERT_EQ(actual.has_value(), c.expected.has_value());
    if (c.expected) {
      EXPECT_FLOAT_EQ(*actual, *c.expected);
    }
  }
}

// Grouping, brackets and trailing signs that floats accept are refused here. 2147483647 passes,
// and one more is refused, not wrapped.
TEST(ConfigValueParserTest, IntTakesSignBlanksAndThirtyTwoBitsOnly) {
  const std::pair<std::string, std::optional<int>> cases[] = {
      {"42", 42},
      {" -7 ", -7},
      {"+15", 15},
      {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<int>::min()},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"1.0", std::nullopt},
      {"1,000", std::nullopt},
      {"5-", std::nullopt},
      {"(5)", std::nullopt},
      {"0x10", std::nullopt},
      {"-", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE("text: \"" + text + "\"");
    EXPECT_EQ(ConfigValueParser::ParseInt(text), expected);
  }
}

// The whole word must match, so "truex" fails, and 1 and 0 do not stand for true and false.
TEST(ConfigValueParserTest, BoolIsTrueOrFalseInAnyCase) {
  const std::pair<std::string, std::optional<bool>> cases[] = {
      {"true", true}, {"True", true}, {" TRUE ", true}, {"false", false}, {"fAlSe", false},
      {"1", std::nullopt}, {"0", std::nullopt}, {"yes", std::nullopt}, {"truex", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE("text: \"" + text + "\"");
    EXPECT_EQ(ConfigValueParser::ParseBool(text), expected);
  }
}

}  // namespace
}  // namespace game
