#pragma once
// Small pieces of JSON text written and checked without a document, so the periodic save
// can build and verify its files in buffers it keeps (no allocation once they have grown).
#include <string>
#include <string_view>

namespace engine {

class JsonText {
 public:
  // Appends text as a quoted JSON string. Control characters, '"' and '\\' are escaped;
  // bytes that are not UTF-8 become U+FFFD.
  static void AppendString(std::string& out, std::string_view text);

  // True when text is certainly one JSON object of plain members: keys and string values
  // of printable ASCII without escapes, numbers that fit a double, true, false or null.
  // False says only "not sure": anything else (nesting, escapes, other text) needs a parser.
  static bool IsPlainObject(std::string_view text);
};

}  // namespace engine
