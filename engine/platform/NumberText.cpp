/*
 * Writes floats as their shortest decimal text and reads doubles back strictly, using only the C
 * library. ShortestDigits tries longer and longer decimals until one reads back as the same float;
 * FixedText and ScientificText then lay those digits out. The public writers deal with NaN and
 * infinity first, because the digit code expects a finite value. ParseDouble screens out forms
 * that strtod would accept too freely, then requires strtod to use up the whole text.
 */
#include "engine/platform/NumberText.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

// The decimal mantissa (as a digit string) and exponent of printf's "%.*e" form.
bool SplitScientific(const char* text, std::string& digits, int& exponent) {
  // 1.2346e+03 gives the digits 12346 and the exponent 3. The sign is dropped here; ShortestDigits
  // takes it from the float itself.
  digits.clear();
  const char* p = text;
  if (*p == '-') ++p;
  for (; *p && *p != 'e'; ++p)
    if (*p != '.') digits += *p;
  if (*p != 'e') return false;
  exponent = std::atoi(p + 1);
  return true;
}

bool ReadsBackAs(const std::string& digits, int exponent, float value) {
  const std::string text = digits.substr(0, 1) + "." + digits.substr(1) + "e" + std::to_string(exponent);
  // Compared as magnitudes, since the digits carry no sign.
  return std::fabs(std::strtof(text.c_str(), nullptr)) == std::fabs(value);
}

// The mantissa one unit in the last place up or down, keeping its digit count.
bool Step(std::string& digits, int& exponent, int direction) {
  if (direction > 0) {
    int i = int(digits.size()) - 1;
    for (; i >= 0 && digits[i] == '9'; --i) digits[i] = '0';
    // Every digit was a 9: 99 with exponent 0 is now 00 and becomes 10 with exponent 1, so 9.9
    // steps up to 10.
    if (i < 0) {
      digits = "1" + digits.substr(0, digits.size() - 1);
      ++exponent;
    } else {
      ++digits[i];
    }
    return true;
  }
  int i = int(digits.size()) - 1;
  for (; i >= 0 && digits[i] == '0'; --i) digits[i] = '9';
  if (i < 0) return false;
  --digits[i];
  // The borrow used up the first digit: 10 with exponent 1 is now 09 and becomes 99 with exponent
  // 0, so 10 steps down to 9.9. A single digit has nothing left to shift in, so that step is
  // refused.
  if (digits[0] == '0') {
    if (digits.size() == 1) return false;
    digits = digits.substr(1) + "9";
    --exponent;
  }
  return true;
}

}  // namespace

NumberText::Digits NumberText::ShortestDigits(float value) {
  Digits result;
  result.negative = std::signbit(value);
  if (value == 0) {
    result.digits = "0";
    return result;
  }
  // The nearest decimal of each length in turn; where it misses the float, one of its two
  // neighbours may still hit it (the float's rounding interval is lopsided at powers of two).
  char buffer[64];
  // Nine significant digits tell any two floats apart, so a match is found by the last round at
  // the latest.
  for (int precision = 1; precision <= 9; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, double(value));
    std::string digits;
    int exponent = 0;
    SplitScientific(buffer, digits, exponent);
    if (ReadsBackAs(digits, exponent, value)) {
      result.digits = digits;
      result.exponent = exponent;
      break;
    }
    bool found = false;
    for (int direction : {1, -1}) {
      std::string near = digits;
      int nearExponent = exponent;
      if (Step(near, nearExponent, direction) && ReadsBackAs(near, nearExponent, value)) {
        result.digits = near;
        result.exponent = nearExponent;
        found = true;
        break;
      }
    }
    if (found) break;
  }
  // Trailing zeros add nothing to d.ddd x 10^exponent; FixedText puts back those an integer needs.
  // The first digit is kept in any case.
  const size_t last = result.digits.find_last_not_of('0');
  result.digits.erase(last == std::string::npos ? 1 : last + 1);
  return result;
}

std::string NumberText::FixedText(const Digits& d, float value) {
  // Integers beyond the float's unit step are written exactly, not as shortest digits and zeros.
  if (std::fabs(value) >= 16777216.0f) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", double(value));
    return buffer;
  }
  std::string text = d.negative ? "-" : "";
  const int n = int(d.digits.size());
  if (d.exponent >= 0) {
    // Exponent + 1 digits belong before the point: the digits 15 become 150 with exponent 2 and
    // 1.5 with exponent 0.
    if (n <= d.exponent + 1) {
      text += d.digits + std::string(d.exponent + 1 - n, '0');
    } else {
      text += d.digits.substr(0, d.exponent + 1) + "." + d.digits.substr(d.exponent + 1);
    }
  } else {
    // For 0.015 the digits are 15 and the exponent is -2, so one zero goes between the point and
    // the digits.
    text += "0." + std::string(-d.exponent - 1, '0') + d.digits;
  }
  return text;
}

std::string NumberText::ScientificText(const Digits& d) {
  std::string text = d.negative ? "-" : "";
  text += d.digits.substr(0, 1);
  if (d.digits.size() > 1) text += "." + d.digits.substr(1);
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
  return text + exponent;
}

std::string NumberText::Shortest(float value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  const Digits d = ShortestDigits(value);
  std::string fixed = FixedText(d, value);
  std::string scientific = ScientificText(d);
  // 100000 takes six characters against five for 1e+05, so the scientific form wins; 10000 ties
  // with 1e+04 and stays fixed.
  return fixed.size() <= scientific.size() ? fixed : scientific;
}

std::string NumberText::ShortestFixed(float value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  return FixedText(ShortestDigits(value), value);
}

std::string NumberText::ShortestScientific(float value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  return ScientificText(ShortestDigits(value));
}

std::string NumberText::Scientific(float value, int precision) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, "%.*e", precision, double(value));
  return buffer;
}

std::optional<double> NumberText::ParseDouble(std::string_view text) {
  // from_chars takes no leading space, no '+' and no hexadecimal; strtod would.
  if (text.empty() || text.size() > 512) return std::nullopt;
  const size_t start = text[0] == '-' ? 1 : 0;
  if (start >= text.size()) return std::nullopt;
  const char first = text[start];
  if (!(std::isdigit(static_cast<unsigned char>(first)) || first == '.' || first == 'i' || first == 'I' ||
        first == 'n' || first == 'N'))
    return std::nullopt;
  // Hexadecimal such as 0x1p3 gets past the first-character test because of its leading 0, so it
  // is stopped here.
  if (text.find_first_of("xXpP") != std::string_view::npos) return std::nullopt;
  // strtod needs a terminating zero, which the view may not have.
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(copy.c_str(), &end);
  // Stopping early means something follows the number, as in 1.5kg.
  if (end != copy.c_str() + copy.size()) return std::nullopt;
  if (errno == ERANGE) return std::nullopt;  // over- or underflow, as from_chars reports them
  return value;
}

}  // namespace engine
