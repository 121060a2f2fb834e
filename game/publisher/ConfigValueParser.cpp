/*
 * Parses configuration text character by character, so the device's locale plays no part, and
 * returns nullopt for text that does not fit. ParseFloat strips the marks in front, collects
 * digits and a decimal exponent, checks what follows, and only then converts a rebuilt plain
 * number. The leading and trailing passes share one Marks, which is how a sign or currency symbol
 * is accepted on either side but not twice. ParseInt and ParseBool trim blanks and must match all
 * the rest.
 */
#include "game/publisher/ConfigValueParser.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/platform/NumberText.h"

namespace game {
namespace {

// The range covers tab, line feed, vertical tab, form feed and carriage return.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Some symbols take several bytes, so they are compared as strings and removed by their own
// length.
constexpr std::array<std::string_view, 5> kCurrencySymbols = {"$", "\xE2\x82\xAC", "\xC2\xA3", "\xC2\xA5",
                                                               "\xC2\xA4"};

// Consumes a currency symbol at the front of text; returns whether one was there.
bool TakeCurrency(std::string_view& text) {
  for (auto symbol : kCurrencySymbols) {
    if (text.starts_with(symbol)) {
      text.remove_prefix(symbol.size());
      return true;
    }
  }
  return false;
}

// The sign, parenthesis and currency marks around the number itself.
struct Marks {
  bool negative = false;
  bool signSeen = false;
  bool parenthesis = false;
  bool currency = false;
};

// Takes marks in any order until something else appears, so "-$5" and "$-5" both leave "5". A sign
// and a parenthesis exclude each other.
void TakeLeadingMarks(std::string_view& text, Marks& marks) {
  for (;;) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    if (text.empty()) return;
    const char c = text.front();
    if ((c == '+' || c == '-') && !marks.signSeen && !marks.parenthesis) {
      marks.signSeen = true;
      marks.negative = c == '-';
      text.remove_prefix(1);
    } else if (c == '(' && !marks.signSeen && !marks.parenthesis) {
      marks.parenthesis = true;
      text.remove_prefix(1);
    } else if (!marks.currency && TakeCurrency(text)) {
      marks.currency = true;
    } else {
      return;
    }
  }
}

// Returns false when something other than the allowed trailing marks is left.
bool TakeTrailingMarks(std::string_view& text, Marks& marks) {
  // With no opening parenthesis there is nothing to close. "(5" therefore fails at the end of the
  // text, and "5)" fails at the parenthesis.
  bool closed = !marks.parenthesis;
  for (;;) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    if (text.empty()) return closed;
    const char c = text.front();
    // "5-" is negative, while "-5-" is refused because the sign was already taken in front.
    if ((c == '+' || c == '-') && !marks.signSeen && !marks.parenthesis) {
      marks.signSeen = true;
      marks.negative = c == '-';
      text.remove_prefix(1);
    } else if (c == ')' && !closed) {
      closed = true;
      text.remove_prefix(1);
    } else if (!marks.currency && TakeCurrency(text)) {
      marks.currency = true;
    } else {
      return false;
    }
  }
}

}  // namespace

std::optional<float> ConfigValueParser::ParseFloat(std::string_view text) {
  Marks marks;
  TakeLeadingMarks(text, marks);

  // Mantissa digits without separators; the decimal exponent is tracked apart.
  std::string digits;
  // Each digit after the point lowers this by one: "1,234.50" gives the digits 123450 and exponent
  // -2.
  int64_t exponent = 0;
  bool anyDigit = false;
  while (!text.empty()) {
    const char c = text.front();
    if (IsDigit(c)) {
      digits.push_back(c);
      anyDigit = true;
    } else if (c != ',' || !anyDigit) {
      break;  // a thousands separator counts only after the first digit
    }
    text.remove_prefix(1);
  }
  if (!text.empty() && text.front() == '.') {
    text.remove_prefix(1);
    while (!text.empty() && IsDigit(text.front())) {
      digits.push_back(text.front());
      --exponent;
      anyDigit = true;
      text.remove_prefix(1);
    }
  }
  // One digit on either side of the point is enough: ".5" and "5." pass, "." does not.
  if (!anyDigit) return std::nullopt;

  // An exponent needs at least one digit; otherwise the 'e' is left unparsed.
  if (!text.empty() && (text.front() == 'e' || text.front() == 'E')) {
    // Works on a copy, so text moves on only if a digit follows. For "5e" the 'e' stays behind and
    // the trailing check refuses it.
    std::string_view rest = text.substr(1);
    bool negativeExponent = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
      negativeExponent = rest.front() == '-';
      rest.remove_prefix(1);
    }
    if (!rest.empty() && IsDigit(rest.front())) {
      int64_t value = 0;
      while (!rest.empty() && IsDigit(rest.front())) {
        // The cap keeps a very long exponent from overflowing.
        value = std::min<int64_t>(value * 10 + (rest.front() - '0'), 1'000'000'000);
        rest.remove_prefix(1);
      }
      exponent += negativeExponent ? -value : value;
      text = rest;
    }
  }

  if (!TakeTrailingMarks(text, marks)) return std::nullopt;
  const bool negative = marks.negative || marks.parenthesis;

  const size_t firstNonZero = digits.find_first_not_of('0');
  if (firstNonZero == std::string::npos) return negative ? -0.0f : 0.0f;
  // Without leading zeros the digit count gives the true size: "0.05" becomes digit 5 with
  // exponent -2, so magnitude is -2.
  digits.erase(0, firstNonZero);

  // Position of the leading digit as a power of ten decides over- and underflow
  // before the exact conversion runs.
  const int64_t magnitude = static_cast<int64_t>(digits.size()) - 1 + exponent;
  // The largest float is about 3.4e38, so 1e40 is refused here, while magnitudes of 38 and 39 are
  // left to the exact check below.
  if (magnitude > 39) return std::nullopt;
  // Far below the smallest float, about 1.4e-45, so the result is zero with its sign kept.
  if (magnitude < -50) return negative ? -0.0f : 0.0f;

  // "12.5" is passed on as "125e-1".
  const std::string canonical = digits + "e" + std::to_string(exponent);
  const std::optional<double> parsed = engine::NumberText::ParseDouble(canonical);
  if (!parsed) return std::nullopt;
  const double value = *parsed;
  // Values up to half a step above the largest float still round to it.
  constexpr double kFloatMax = std::numeric_limits<float>::max();
  // Floats near the maximum lie 2^104 apart, so half a step is 2^103. A value exactly at the limit
  // would round up to infinity, hence the >= below.
  const double roundingLimit = kFloatMax + std::ldexp(1.0, 103);
  if (!std::isfinite(value) || value >= roundingLimit) return std::nullopt;
  // Values between the maximum and the limit are set directly, so the cast never gets one beyond
  // the float range.
  const float result = value > kFloatMax ? std::numeric_limits<float>::max() : static_cast<float>(value);
  return negative ? -result : result;
}

std::optional<int> ConfigValueParser::ParseInt(std::string_view text) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Blank text and a lone sign end here.
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  for (const char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
    // One above the maximum is let through because -2147483648 needs it; the range check after the
    // sign refuses it for a positive number. Stopping here also keeps the 64-bit value from
    // overflowing.
    if (value > int64_t{std::numeric_limits<int>::max()} + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<bool> ConfigValueParser::ParseBool(std::string_view text) {
  text = Trim(text);
  // Only a is lowered, so b must be given in lower case.
  auto equalsIgnoringCase = [](std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      char c = a[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != b[i]) return false;
    }
    return true;
  };
  if (equalsIgnoringCase(text, "true")) return true;
  if (equalsIgnoringCase(text, "false")) return false;
  return std::nullopt;
}

}  // namespace game
