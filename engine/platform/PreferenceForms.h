#pragma once
// The fixed stored forms of bools and integer arrays on top of Preferences:
// a bool is the int 1 or 0; an int array is Base64 text of [type code 1][each element, 4 bytes LE].
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PreferenceForms {
 public:
  static bool SetBool(std::string_view key, bool value);
  // True exactly when the stored int is 1; a missing key reads as defaultValue.
  static bool GetBool(std::string_view key, bool defaultValue = false);

  static bool SetIntArray(std::string_view key, const std::vector<int>& values);
  // A missing key gives defaultSize copies of defaultValue; a corrupt or mistyped entry
  // logs an error and gives an empty array.
  static std::vector<int> GetIntArray(std::string_view key, int defaultValue = 0, int defaultSize = 0);

  static std::string EncodeIntArray(const std::vector<int>& values);
  // The stored form appended to text (a buffer kept between saves makes no allocation).
  static void AppendIntArray(std::string& text, const std::vector<int>& values);

 private:
  static constexpr unsigned char kIntArrayTypeCode = 1;
};

}  // namespace engine
