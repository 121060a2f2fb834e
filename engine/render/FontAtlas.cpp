/*
 * Turns a font file into one square distance-field image plus a table of glyph quads, and measures
 * text with that table. Load tries the disk cache first and bakes only on a miss, then stores the
 * bake for the next start. Find and Measure read the glyph table, which is empty until a load
 * succeeds.
 */
#include "engine/render/FontAtlas.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/platform/Log.h"
#include "engine/render/FontAtlasCache.h"

// Private to this file so that another user of stb_truetype cannot clash with it.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace engine {
namespace {
constexpr uint32_t kFirst = 32, kLast = kFirst + FontAtlas::kGlyphCount - 1;
// 128 / 8 = 16 steps per pixel, so the field falls from the edge value 128 to 0 exactly at the
// padding's outer rim.
constexpr float kDistanceScale = 128.f / FontAtlas::kPadding;  // atlas units per pixel of distance
}  // namespace

// Must use the same edge value and scale as the bake. The edge gives 128/255, about 0.502, and 8
// pixels outside gives 0.
float FontAtlas::DistanceValue(float pixels) { return (128.f - pixels * kDistanceScale) / 255.f; }

bool FontAtlas::Load(const std::filesystem::path& font, float pixelHeight) {
  return Load(font, pixelHeight, FontAtlasCache::DefaultFolder());
}

bool FontAtlas::Load(const std::filesystem::path& font, float pixelHeight, const std::filesystem::path& cacheFolder) {
  if (FontAtlasCache::Read(cacheFolder, font, pixelHeight, *this)) return true;
  if (!Bake(font, pixelHeight)) return false;
  // The result is ignored on purpose: a cache that cannot be written does not make the load fail.
  FontAtlasCache::Write(cacheFolder, font, pixelHeight, *this);
  return true;
}

bool FontAtlas::Bake(const std::filesystem::path& font, float pixelHeight) {
  std::ifstream file(font, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // stb_truetype keeps a pointer into bytes, so the buffer must live as long as info is used.
  stbtt_fontinfo info;
  if (bytes.empty() || !stbtt_InitFont(&info, bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), 0))) {
    Log::Error("Cannot read the font " + font.string() + "; 3D labels will not show");
    return false;
  }
  const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  _pixelHeight = pixelHeight;
  _ascent = ascent * scale;
  // Descent is negative below the baseline, so subtracting it adds to the height.
  _lineHeight = (ascent - descent + gap) * scale;
  _pixels.assign(size_t(kSize) * kSize, 0);
  _glyphs.assign(kGlyphCount, Glyph{});

  // Shelf packing: glyphs left to right, a new row when one does not fit.
  int x = 1, y = 1, rowHeight = 0;
  for (uint32_t c = kFirst; c <= kLast; ++c) {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info, int(c), &advance, &bearing);
    Glyph& g = _glyphs[c - kFirst];
    g.advance = advance * scale;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf = stbtt_GetCodepointSDF(&info, scale, int(c), kPadding, 128, kDistanceScale, &w, &h, &xoff, &yoff);
    if (!sdf) continue;  // a blank glyph (space)
    // One empty pixel is kept around each glyph's box, so that filtered sampling does not pick up
    // a neighbour.
    if (x + w + 1 > kSize) {
      x = 1;
      y += rowHeight + 1;
      rowHeight = 0;
    }
    if (y + h + 1 > kSize) {
      stbtt_FreeSDF(sdf, nullptr);
      Log::Warning("Font atlas full; some characters will not show");
      // Glyphs not placed keep an empty quad, and the atlas still counts as loaded.
      break;
    }
    for (int row = 0; row < h; ++row) std::copy_n(sdf + row * w, w, _pixels.begin() + (y + row) * kSize + x);
    stbtt_FreeSDF(sdf, nullptr);
    g = {float(x) / kSize, float(y) / kSize, float(x + w) / kSize, float(y + h) / kSize,
         float(xoff), float(yoff), float(xoff + w), float(yoff + h), g.advance};
    x += w + 1;
    rowHeight = std::max(rowHeight, h);
  }
  _loaded = true;
  return true;
}

const FontAtlas::Glyph& FontAtlas::Find(uint32_t codepoint) const {
  static const Glyph none{};
  if (_glyphs.empty()) return none;
  // Anything outside the baked range, control characters included, uses the '?' glyph.
  if (codepoint < kFirst || codepoint > kLast) codepoint = '?';
  return _glyphs[codepoint - kFirst];
}

float FontAtlas::Measure(std::string_view line) const {
  float width = 0.f;
  for (unsigned char c : line) {
    // A two-byte character such as 0xC3 0xA9 counts one '?' for its first byte and nothing for its
    // second.
    if ((c & 0xC0) == 0x80) continue;  // UTF-8 continuation bytes belong to the '?' already counted
    width += Find(c < 0x80 ? c : '?').advance;
  }
  return width;
}

}  // namespace engine
