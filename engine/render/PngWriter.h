#pragma once
// Writes RGBA pixels (top row first) as a PNG file, creating its folder.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

class PngWriter {
 public:
  // False (logged) when the file cannot be written or the pixels do not match the size.
  static bool Write(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba);
};

}  // namespace engine
