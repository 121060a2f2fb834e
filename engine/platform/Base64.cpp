/*
 * Converts bytes to padded Base64 text and back, three bytes to four characters at a time. Encode
 * is Append onto an empty string; Decode is strict and returns nothing for malformed text,
 * including text with line breaks or spaces.
 */
#include "engine/platform/Base64.h"

namespace engine {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Returns the 6-bit value of a character, or -1 outside the alphabet; '=' gives -1 too, so Decode
// must handle padding first.
int SextetOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
  std::string text;
  Append(text, bytes);
  return text;
}

void Base64::Append(std::string& text, std::span<const std::uint8_t> bytes) {
  // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
  text.reserve(text.size() + (bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    std::size_t remaining = bytes.size() - i;
    // Missing bytes stay zero. The single byte 0x4D gives sextets 19 and 16, hence "TQ==".
    std::uint32_t group = std::uint32_t(bytes[i]) << 16;
    if (remaining > 1) group |= std::uint32_t(bytes[i + 1]) << 8;
    if (remaining > 2) group |= bytes[i + 2];
    text += kAlphabet[(group >> 18) & 63];
    text += kAlphabet[(group >> 12) & 63];
    text += remaining > 1 ? kAlphabet[(group >> 6) & 63] : '=';
    text += remaining > 2 ? kAlphabet[group & 63] : '=';
  }
}

std::optional<std::vector<std::uint8_t>> Base64::Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::size_t padding = 0;
  // Text that is not empty has at least 4 characters here, so looking at the second to last is in
  // range.
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    bool last = i + 4 == text.size();
    std::uint32_t group = 0;
    for (std::size_t j = 0; j < 4; ++j) {
      bool padded = last && j >= 4 - padding;
      int sextet = padded ? 0 : SextetOf(text[i + j]);
      if (sextet < 0) return std::nullopt;  // includes '=' anywhere but the end
      group = group << 6 | std::uint32_t(sextet);
    }
    bytes.push_back(std::uint8_t(group >> 16));
    // Each '=' drops one byte from the last group: "TQ==" yields one byte, and a single '=' yields
    // two.
    if (!last || padding < 2) bytes.push_back(std::uint8_t(group >> 8));
    if (!last || padding < 1) bytes.push_back(std::uint8_t(group));
  }
  return bytes;
}

}  // namespace engine
