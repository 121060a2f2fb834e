#pragma once
// Keeps a baked font atlas on disk so that a start reads it instead of baking it again (the
// distance-field bake is a large share of a cold start on a slow machine). The file names
// the font (path, size, modification time) and the bake's settings; any mismatch, a short or
// damaged file is a miss, and the caller bakes and writes a fresh one.
#include <filesystem>

namespace engine {

class FontAtlas;

class FontAtlasCache {
 public:
  // $XDG_CACHE_HOME/tower-idle, else ~/.cache/tower-idle; empty when neither can be found.
  static std::filesystem::path DefaultFolder();
  // The atlas of font at pixelHeight from folder; false on any miss (atlas left unloaded).
  static bool Read(const std::filesystem::path& folder, const std::filesystem::path& font, float pixelHeight,
                   FontAtlas& atlas);
  // Stores a loaded atlas (through a temporary file, so a reader never sees half of one);
  // false (logged once per process) when the folder cannot be written.
  static bool Write(const std::filesystem::path& folder, const std::filesystem::path& font, float pixelHeight,
                    const FontAtlas& atlas);
  // The file an atlas of font at pixelHeight is kept in.
  static std::filesystem::path FileFor(const std::filesystem::path& folder, const std::filesystem::path& font,
                                       float pixelHeight);
};

}  // namespace engine
