#pragma once
// Turns remote-configuration text into typed values, independent of the
// device's language: '.' is the decimal point and ',' the thousands separator.
#include <optional>
#include <string_view>

namespace game {

class ConfigValueParser {
 public:
  // Any numeric style: surrounding blanks, a leading or trailing sign or
  // parentheses for a negative value, thousands separators, a decimal point,
  // an exponent and a currency symbol ($ € £ ¥ ¤). Empty unless the result is
  // a finite 32-bit real (values too small to represent become zero).
  static std::optional<float> ParseFloat(std::string_view text);
  // An optional leading sign and surrounding blanks; 32-bit range.
  static std::optional<int> ParseInt(std::string_view text);
  // "true" or "false" in any letter case, surrounding blanks allowed.
  static std::optional<bool> ParseBool(std::string_view text);
};

}  // namespace game
