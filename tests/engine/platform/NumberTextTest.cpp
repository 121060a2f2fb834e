/*
 * Compares the engine's own float and double text conversion with the standard library, bit for
 * bit and character for character, over a large shared set of floats. The comparisons are compiled
 * only where the library has floating-point to_chars. The round-trip and refusal tests at the end
 * run in every build, so a platform without to_chars is still covered. EdgeValues feeds the
 * writing tests, and StandardRecordFloat is the reference that RecordWriter's float text must
 * match.
 */
#include "engine/platform/NumberText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "engine/platform/RecordWriter.h"

namespace engine {
namespace {

std::vector<float> EdgeValues() {
  std::vector<float> values = {0.0f, -0.0f, 0.1f, -0.1f, 1.0f / 3.0f, 1e-5f, 9.9999e-6f, 1e16f, 9.999999e15f,
                               16777216.0f, 16777217.0f, 123456789.0f, 8000000.0f, 1e38f, FLT_MAX, -FLT_MAX,
                               FLT_MIN, std::numeric_limits<float>::denorm_min(), 3.4028234e38f, 25.0f, 1.15f,
                               0.7f, 99.99f, 1e-45f};
  // Powers of two, where the rounding interval is lopsided, and their neighbours.
  for (int k = -149; k < 128; ++k) {
    // The exponents run from 2^-149, the smallest denormal, to 2^127, the largest power of two a
    // float holds.
    const float p = std::ldexp(1.0f, k);
    values.insert(values.end(), {p, std::nextafter(p, 0.0f), std::nextafter(p, FLT_MAX), -p});
  }
  // A fixed seed gives the same values in each run, so a mismatch can be reproduced. Random bit
  // patterns reach very small and very large exponents that evenly spread values would hardly
  // touch.
  std::mt19937 random(7);
  for (int i = 0; i < 200000; ++i) {
    const uint32_t bits = random();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    // Infinities and NaN are dropped, since NaN would fail the equality checks even when converted
    // correctly.
    if (std::isfinite(value)) values.push_back(value);
  }
  // Two-decimal amounts from 0 to 999.99.
  for (int cents = 0; cents < 100000; ++cents) values.push_back(cents * 0.01f);
  return values;
}

#if defined(__cpp_lib_to_chars)
// The standard library's own forms, where it has them (the native build).
std::string ToChars(float value) {
  char buffer[64];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}
std::string ToChars(float value, std::chars_format format) {
  // The fixed form needs the room: the smallest denormal, 1e-45, takes a zero, a point and 45
  // decimals, 47 characters. to_chars adds no terminator, so the string ends at the returned
  // pointer.
  char buffer[64];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value, format).ptr);
}
std::string ToChars(float value, int precision) {
  char buffer[64];
  return std::string(buffer,
                     std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, precision).ptr);
}

// How record files wrote floats with the standard library's formatter.
std::string StandardRecordFloat(float value) {
  const auto readsBack = [value](const std::string& text) {
    double parsed = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    // Shortest digits may lie just past the float range: FLT_MAX is written 3.4028235e+38, which
    // as a double is greater than FLT_MAX. Clamping makes it read back as FLT_MAX.
    float read = parsed > FLT_MAX ? FLT_MAX : parsed < -FLT_MAX ? -FLT_MAX : static_cast<float>(parsed);
    return read == value && std::signbit(read) == std::signbit(value);
  };
  const float magnitude = std::fabs(value);
  // So 1e-5f is written fixed and 9.9999e-6f scientific, while 9.999999e15f is fixed and 1e16f
  // scientific.
  const bool fixed = magnitude == 0 || (magnitude >= 1e-5f && magnitude < 1e16f);
  std::string text = ToChars(value, fixed ? std::chars_format::fixed : std::chars_format::scientific);
  // The text is read as a double and then narrowed, and this second rounding can miss the float
  // that the shortest digits stand for. Precision 8 means nine significant digits, and digits are
  // added until the value survives.
  for (int precision = 8; !readsBack(text) && precision <= 16; ++precision) text = ToChars(value, precision);
  // A whole number still has to look like a float, so 25 becomes 25.0.
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

TEST(NumberTextTest, WritesWhatTheStandardFormatterWrites) {
  int mismatches = 0;
  for (const float value : EdgeValues()) {
    const bool same = NumberText::Shortest(value) == ToChars(value) &&
                      NumberText::ShortestFixed(value) == ToChars(value, std::chars_format::fixed) &&
                      NumberText::ShortestScientific(value) == ToChars(value, std::chars_format::scientific) &&
                      NumberText::Scientific(value, 9) == ToChars(value, 9);
    // Each mismatch is counted but only the first five are printed, which keeps a broad failure
    // readable.
    if (!same && ++mismatches <= 5) ADD_FAILURE() << "differs for " << std::hexfloat << value;
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(NumberTextTest, RecordFloatsAreByteIdenticalToTheStandardForm) {
  int mismatches = 0;
  for (const float value : EdgeValues())
    if (RecordWriter::FloatText(value, "v") != StandardRecordFloat(value) && ++mismatches <= 5)
      ADD_FAILURE() << "record text differs for " << std::hexfloat << value;
  EXPECT_EQ(mismatches, 0);
}

TEST(NumberTextTest, ParsesWhatTheStandardParserParses) {
  for (const char* text : {"0", "-0", "1.5", ".5", "1e5", "1E-5", "123456789012345678901234567890",
                           "2.2250738585072014e-308", "17976931348623157e292", "0.1000000000000000055511151231257827"}) {
    double expected = 0;
    const size_t length = std::strlen(text);
    ASSERT_EQ(std::from_chars(text, text + length, expected).ec, std::errc()) << text;
    const auto parsed = NumberText::ParseDouble(text);
    ASSERT_TRUE(parsed.has_value()) << text;
    // Comparing bytes tells -0 from 0, which == would not.
    EXPECT_EQ(std::memcmp(&*parsed, &expected, sizeof expected), 0) << text;
  }
}
#endif

TEST(NumberTextTest, ShortestDigitsReadBackToTheSameFloat) {
  for (const float value : EdgeValues()) {
    const std::string text = NumberText::Shortest(value);
    ASSERT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
  }
}

TEST(NumberTextTest, RefusesTextTheStandardParserRefuses) {
  // The whole text must be a number, so 1.5x and 1e are refused although they begin with one.
  // 1e999 and 1e-400 are well formed but outside the range of a double.
  for (const char* text : {"", "-", " 1", "+1", "1 ", "1.5x", "0x10", "e5", "1e", "--1", "1e999", "1e-400"})
    EXPECT_FALSE(NumberText::ParseDouble(text).has_value()) << '"' << text << '"';
}

}  // namespace
}  // namespace engine
