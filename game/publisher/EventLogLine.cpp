/*
 * Builds one JSON object piece by piece at the end of the caller's string. Text, Whole and Real
 * first call Separate, which uses _first to decide whether a comma is due, while Key sets that
 * flag again so its value follows the colon directly. Ill-formed UTF-8 clears _ok for good and
 * leaves a half-written string behind, so ok() has to be checked before the buffer is used.
 */
#include "game/publisher/EventLogLine.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

namespace game {
namespace {

// Length of the well-formed UTF-8 sequence at text[i], or 0 (overlong forms,
// surrogates and code points past U+10FFFF are ill-formed, as the library holds).
size_t Utf8Length(std::string_view text, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  const size_t left = text.size() - i;
  // The test against left comes first, so a sequence cut off by the end of the text is refused
  // without reading past it: for E2 82 alone left is 2, cont(2) fails and the result is 0.
  const auto cont = [&](size_t k, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
    return k < left && byte(i + k) >= lo && byte(i + k) <= hi;
  };
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return cont(1) ? 2 : 0;
  // The narrowed second byte shuts out overlong forms; E0 80 80 would otherwise pass as a second
  // spelling of U+0000.
  if (lead == 0xE0) return cont(1, 0xA0) && cont(2) ? 3 : 0;
  if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) return cont(1) && cont(2) ? 3 : 0;
  if (lead == 0xED) return cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;
  if (lead == 0xF0) return cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
  if (lead >= 0xF1 && lead <= 0xF3) return cont(1) && cont(2) && cont(3) ? 4 : 0;
  if (lead == 0xF4) return cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
  return 0;
}

}  // namespace

void EventLogLine::Separate() {
  if (!_first) _out += ',';
  _first = false;
}

void EventLogLine::Key(std::string_view key) {
  Separate();
  Quoted(key);
  _out += ':';
  _first = true;  // the value that follows needs no comma
}

void EventLogLine::Text(std::string_view text) {
  Separate();
  Quoted(text);
}

void EventLogLine::Quoted(std::string_view text) {
  _out += '"';
  static constexpr char kHex[] = "0123456789abcdef";
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      const size_t length = Utf8Length(text, i);
      if (length == 0) {
        _ok = false;
        return;
      }
      _out.append(text.data() + i, length);
      i += length;
      continue;
    }
    switch (c) {
      case '"': _out += "\\\""; break;
      case '\\': _out += "\\\\"; break;
      case '\b': _out += "\\b"; break;
      case '\f': _out += "\\f"; break;
      case '\n': _out += "\\n"; break;
      case '\r': _out += "\\r"; break;
      case '\t': _out += "\\t"; break;
      default:
        if (c < 0x20) {
          _out += "\\u00";
          _out += kHex[c >> 4];
          _out += kHex[c & 0xF];
        } else {
          _out += static_cast<char>(c);
        }
    }
    ++i;
  }
  _out += '"';
}

void EventLogLine::Whole(int64_t value) {
  Separate();
  // The longest int64_t text is 20 characters, sign included, so the conversion cannot run out of
  // room.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  _out.append(digits, end);
}

void EventLogLine::Real(double value) {
  Separate();
  // JSON has no spelling for NaN or infinity.
  if (!std::isfinite(value)) {
    _out += "null";
    return;
  }
  // The library's own shortest round-trip form, so the digits match its dump.
  char digits[64];
  const char* end = nlohmann::detail::to_chars(digits, digits + sizeof digits, value);
  _out.append(digits, static_cast<size_t>(end - digits));
}

}  // namespace game
