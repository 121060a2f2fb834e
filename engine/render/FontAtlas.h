#pragma once
// A font baked into a single-channel signed-distance atlas (stb_truetype), with the metrics to
// lay text out. CPU only: the renderer uploads pixels(). A missing font is logged and lays
// nothing out. Printable ASCII is baked; other characters show as '?'. A bake is kept in a cache
// folder (FontAtlasCache), so later starts read it rather than bake it again.
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace engine {

class FontAtlas {
 public:
  static constexpr int kSize = 512;
  static constexpr int kPadding = 8;  // pixels of distance field around each glyph
  static constexpr int kGlyphCount = 126 - 32 + 1;
  static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  struct Glyph {
    float u0, v0, u1, v1;  // atlas coordinates
    float x0, y0, x1, y1;  // quad relative to the pen on the baseline, in baked pixels, y down
    float advance;
  };

  // Bakes the font at the given pixel height, or reads that bake from the default cache
  // folder; false (logged) when the font cannot be read.
  bool Load(const std::filesystem::path& font = kDefaultFont, float pixelHeight = 48.f);
  // The same with the cache in cacheFolder; an empty folder always bakes and keeps nothing.
  bool Load(const std::filesystem::path& font, float pixelHeight, const std::filesystem::path& cacheFolder);
  bool loaded() const { return _loaded; }

  const Glyph& Find(uint32_t codepoint) const;
  float pixelHeight() const { return _pixelHeight; }
  float ascent() const { return _ascent; }  // baked pixels above the baseline
  float lineHeight() const { return _lineHeight; }
  // Width of one line in baked pixels.
  float Measure(std::string_view line) const;
  // The atlas value at distance `pixels` outside a glyph's edge (0.5 is the edge).
  static float DistanceValue(float pixels);
  const std::vector<uint8_t>& pixels() const { return _pixels; }

 private:
  friend class FontAtlasCache;
  bool Bake(const std::filesystem::path& font, float pixelHeight);

  std::vector<uint8_t> _pixels;
  std::vector<Glyph> _glyphs;  // [codepoint - 32]
  float _pixelHeight = 0.f, _ascent = 0.f, _lineHeight = 0.f;
  bool _loaded = false;
};

}  // namespace engine
