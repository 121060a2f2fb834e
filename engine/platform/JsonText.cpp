/*
 * Writes quoted JSON strings and recognises a narrow subset of JSON objects, each in one forward
 * pass. AppendString copies well-formed UTF-8 sequences whole and handles the remaining text byte
 * by byte. IsPlainObject runs a scanner whose methods share one position and move it past what
 * they accept; once a required piece is missing the whole scan fails, so nothing is ever put back.
 */
#include "engine/platform/JsonText.h"

namespace engine {
namespace {

// The length of the well-formed UTF-8 sequence at text[i], or 0 when there is none.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
  // C0 and C1 are left out because they could only start overlong forms of ASCII characters.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // A lower second byte would make an overlong form: E0 80 80 would spell U+0000 in three bytes.
    // The F0 case below is the same for four.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    // F4 90 would already lie beyond U+10FFFF, the last code point.
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // Must come before the later bytes are read; a sequence cut off by the end of the text counts as
  // malformed.
  if (i + length > text.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k)
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  return length;
}

class PlainObjectScanner {
 public:
  explicit PlainObjectScanner(std::string_view text) : _text(text) {}

  bool Scan() {
    SkipSpace();
    if (!Take('{')) return false;
    SkipSpace();
    // An object may close without a member only here. After a comma the loop demands another key,
    // so {"a":1,} fails.
    if (Take('}')) return AtEnd();
    for (;;) {
      SkipSpace();
      if (!String()) return false;
      SkipSpace();
      if (!Take(':')) return false;
      SkipSpace();
      if (!Value()) return false;
      SkipSpace();
      if (Take('}')) return AtEnd();
      if (!Take(',')) return false;
    }
  }

 private:
  bool AtEnd() {
    SkipSpace();
    return _at == _text.size();
  }
  bool Take(char c) {
    if (_at < _text.size() && _text[_at] == c) {
      ++_at;
      return true;
    }
    return false;
  }
  bool Word(std::string_view word) {
    if (_text.substr(_at, word.size()) != word) return false;
    _at += word.size();
    return true;
  }
  void SkipSpace() {
    while (_at < _text.size() && (_text[_at] == ' ' || _text[_at] == '\t' || _text[_at] == '\n' || _text[_at] == '\r'))
      ++_at;
  }
  bool String() {
    if (!Take('"')) return false;
    for (; _at < _text.size(); ++_at) {
      const char c = _text[_at];
      if (c == '"') {
        ++_at;
        return true;
      }
      // Where char is signed, bytes from 0x80 up are negative and fail the first test; where it is
      // unsigned, the second test catches them.
      if (c < 0x20 || c > 0x7E || c == '\\') return false;
    }
    return false;
  }
  bool Value() {
    if (_at >= _text.size()) return false;
    const char c = _text[_at];
    if (c == '"') return String();
    if (c == 't') return Word("true");
    if (c == 'f') return Word("false");
    if (c == 'n') return Word("null");
    return Number();
  }
  int Digits() {
    int count = 0;
    while (_at < _text.size() && _text[_at] >= '0' && _text[_at] <= '9') ++_at, ++count;
    return count;
  }
  // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?, small enough that a parser reading it as a
  // double cannot overflow (a parser refuses a number that does).
  bool Number() {
    Take('-');
    if (_at >= _text.size()) return false;
    int integerDigits = 1;
    // A leading 0 stands alone: in 01 the number ends after the 0, and Scan then fails on the 1
    // because it needs a comma or a closing brace.
    if (!Take('0')) {
      if (_text[_at] < '1' || _text[_at] > '9') return false;
      integerDigits = Digits();
    }
    if (Take('.') && Digits() == 0) return false;
    if (_at < _text.size() && (_text[_at] == 'e' || _text[_at] == 'E')) {
      ++_at;
      const bool negative = Take('-');
      if (!negative) Take('+');
      int exponent = 0, exponentDigits = 0;
      for (; _at < _text.size() && _text[_at] >= '0' && _text[_at] <= '9'; ++_at, ++exponentDigits)
        exponent = exponent * 10 + (_text[_at] - '0');
      if (exponentDigits == 0 || exponentDigits > 3) return false;
      // Integer digits plus exponent bound the size: 12e298 gives 2 + 298 = 300 and passes, 12e299
      // gives 301 and does not. Doubles reach about 1.8e308, so the limit keeps well inside. A
      // negative exponent only makes the number smaller.
      if (!negative && integerDigits + exponent > 300) return false;
    }
    return integerDigits <= 300;
  }

  std::string_view _text;
  std::size_t _at = 0;
};

}  // namespace

void JsonText::AppendString(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      const std::size_t length = Utf8Length(text, i);
      if (length == 0) {
        out += "\xEF\xBF\xBD";
        // Skips a single byte, so no following character is lost: E2 82 followed by the letter a
        // gives two replacement characters and then the a.
        ++i;
      } else {
        out.append(text.substr(i, length));
        i += length;
      }
      continue;
    }
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 15];
        } else {
          out += static_cast<char>(c);
        }
    }
    ++i;
  }
  out += '"';
}

bool JsonText::IsPlainObject(std::string_view text) { return PlainObjectScanner(text).Scan(); }

}  // namespace engine
