#pragma once
// Standard Base64 (RFC 4648 alphabet, '=' padding), the text form of binary preference entries.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Base64 {
 public:
  static std::string Encode(std::span<const std::uint8_t> bytes);
  // The same appended to text.
  static void Append(std::string& text, std::span<const std::uint8_t> bytes);
  // Nothing when the text is not padded standard Base64 (wrong length, a foreign
  // character, misplaced padding). The empty text decodes to no bytes.
  static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
};

}  // namespace engine
