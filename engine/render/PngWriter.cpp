/*
 * Checks that a picture's bytes fit its size, then makes its folder and encodes the pixels as PNG.
 */
#include "engine/render/PngWriter.h"

#include <system_error>

#include "engine/platform/Log.h"

// Private to this file so that another user of stb_image_write cannot clash with it.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {

bool PngWriter::Write(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba) {
  // Widening width first keeps the product from overflowing int; a 2 by 2 picture needs 16 bytes.
  if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * height * 4) {
    Log::Error("Screenshot " + file.string() + ": no picture to write");
    return false;
  }
  std::error_code error;
  // The error code stops a filesystem failure from throwing; a missing folder then makes the write
  // below fail.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  if (!stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
    Log::Error("Cannot write the screenshot " + file.string());
    return false;
  }
  Log::Info("Screenshot written to " + file.string());
  return true;
}

}  // namespace engine
