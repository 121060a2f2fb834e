/*
 * Stores a baked atlas as one binary file and reads it back only if it still fits the font and
 * settings. The file holds a key, the metrics, the glyph table, the pixels and a checksum, in that
 * order; Read and Write must agree on it. Both build the key with MakeKey from the font file's
 * present state, so an updated font misses. A miss or failed write only returns false, leaving the
 * caller with its own bake.
 */
#include "engine/render/FontAtlasCache.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/render/FontAtlas.h"

namespace engine {
namespace {

// Part of the compared key, so changing these bytes turns every existing cache file into a miss.
constexpr char kMagic[8] = {'T', 'I', 'F', 'O', 'N', 'T', '0', '1'};

// What the file must match: the font file as it is now and the bake's settings.
struct Key {
  char magic[8];
  uint64_t fontSize;
  int64_t fontTime;
  float pixelHeight;
  int32_t atlasSize, padding, glyphCount;
};

// False when the font's size or time cannot be read, in which case nothing is read from or written
// to the cache.
bool MakeKey(const std::filesystem::path& font, float pixelHeight, int glyphCount, Key& key) {
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(font, error);
  if (error) return false;
  const auto time = std::filesystem::last_write_time(font, error);
  if (error) return false;
  // Keys are compared with memcmp, so every byte must be defined, including any padding between
  // fields.
  std::memset(&key, 0, sizeof key);
  std::memcpy(key.magic, kMagic, sizeof kMagic);
  key.fontSize = size;
  key.fontTime = static_cast<int64_t>(time.time_since_epoch().count());
  key.pixelHeight = pixelHeight;
  key.atlasSize = FontAtlas::kSize;
  key.padding = FontAtlas::kPadding;
  key.glyphCount = glyphCount;
  return true;
}

// FNV-1a over the body: a damaged file is a miss, not a garbled font.
uint64_t Checksum(const void* data, size_t bytes, uint64_t hash = 1469598103934665603ull) {
  const auto* p = static_cast<const unsigned char*>(data);
  // Passing an earlier result as hash continues the sum, so the three chained calls equal one pass
  // over metrics, glyphs and pixels together.
  for (size_t i = 0; i < bytes; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
  return hash;
}

struct Metrics {
  float pixelHeight, ascent, lineHeight;
};

}  // namespace

std::filesystem::path FontAtlasCache::DefaultFolder() {
  // As for the data folder, only an absolute XDG path counts.
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "tower-idle";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::filesystem::path(home) / ".cache" / "tower-idle";
  return {};
}

std::filesystem::path FontAtlasCache::FileFor(const std::filesystem::path& folder, const std::filesystem::path& font,
                                              float pixelHeight) {
  // The height is part of the name, so bakes of one font at several sizes sit side by side.
  // std::hash may differ between standard libraries; a build using another one looks for another
  // file and bakes anew.
  const size_t name = std::hash<std::string>{}(font.string() + "@" + std::to_string(pixelHeight));
  return folder / ("font-" + std::to_string(name) + ".atlas");
}

bool FontAtlasCache::Read(const std::filesystem::path& folder, const std::filesystem::path& font, float pixelHeight,
                          FontAtlas& atlas) {
  if (folder.empty()) return false;
  Key expected{};
  if (!MakeKey(font, pixelHeight, FontAtlas::kGlyphCount, expected)) return false;
  std::ifstream in(FileFor(folder, font, pixelHeight), std::ios::binary);
  if (!in) return false;
  Key key{};
  Metrics metrics{};
  // Everything is read into locals and moved into the atlas only after all checks pass, so a miss
  // leaves the atlas as it was.
  std::vector<FontAtlas::Glyph> glyphs(FontAtlas::kGlyphCount);
  std::vector<uint8_t> pixels(size_t(FontAtlas::kSize) * FontAtlas::kSize);
  uint64_t stored = 0;
  in.read(reinterpret_cast<char*>(&key), sizeof key);
  in.read(reinterpret_cast<char*>(&metrics), sizeof metrics);
  in.read(reinterpret_cast<char*>(glyphs.data()), std::streamsize(glyphs.size() * sizeof(FontAtlas::Glyph)));
  in.read(reinterpret_cast<char*>(pixels.data()), std::streamsize(pixels.size()));
  in.read(reinterpret_cast<char*>(&stored), sizeof stored);
  // One test of the stream covers all five reads, since a short read makes the later ones fail
  // too. A stale key is an ordinary miss and is not logged, unlike the damage found below.
  if (!in || std::memcmp(&key, &expected, sizeof key) != 0) return false;
  uint64_t sum = Checksum(&metrics, sizeof metrics);
  sum = Checksum(glyphs.data(), glyphs.size() * sizeof(FontAtlas::Glyph), sum);
  sum = Checksum(pixels.data(), pixels.size(), sum);
  if (sum != stored) {
    Log::Warning("Font cache " + FileFor(folder, font, pixelHeight).string() + " is damaged; baking the font again");
    return false;
  }
  atlas._pixelHeight = metrics.pixelHeight;
  atlas._ascent = metrics.ascent;
  atlas._lineHeight = metrics.lineHeight;
  atlas._glyphs = std::move(glyphs);
  atlas._pixels = std::move(pixels);
  atlas._loaded = true;
  return true;
}

// Metrics and tables are written as raw memory, so a file suits only builds with the same struct
// layout and byte order.
bool FontAtlasCache::Write(const std::filesystem::path& folder, const std::filesystem::path& font, float pixelHeight,
                           const FontAtlas& atlas) {
  static bool warned = false;
  auto fail = [&](const std::string& why) {
    if (!warned) Log::Warning("Font cache not written (" + why + "); the font is baked at every start");
    warned = true;
    return false;
  };
  if (folder.empty() || !atlas.loaded()) return false;
  Key key{};
  // The count comes from the atlas itself; Read expects kGlyphCount, so a table of another size
  // would never match.
  if (!MakeKey(font, pixelHeight, static_cast<int>(atlas._glyphs.size()), key)) return false;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return fail(folder.string() + ": " + error.message());
  const Metrics metrics{atlas._pixelHeight, atlas._ascent, atlas._lineHeight};
  uint64_t sum = Checksum(&metrics, sizeof metrics);
  sum = Checksum(atlas._glyphs.data(), atlas._glyphs.size() * sizeof(FontAtlas::Glyph), sum);
  sum = Checksum(atlas._pixels.data(), atlas._pixels.size(), sum);
  const std::filesystem::path file = FileFor(folder, font, pixelHeight);
  // Two games starting at once each write their own temporary file.
  const std::filesystem::path temporary = file.string() + "." + std::to_string(::getpid()) + ".tmp";
  {
    // The block closes the stream before the rename, so the finished file is what gets its final
    // name.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&key), sizeof key);
    out.write(reinterpret_cast<const char*>(&metrics), sizeof metrics);
    out.write(reinterpret_cast<const char*>(atlas._glyphs.data()),
              std::streamsize(atlas._glyphs.size() * sizeof(FontAtlas::Glyph)));
    out.write(reinterpret_cast<const char*>(atlas._pixels.data()), std::streamsize(atlas._pixels.size()));
    out.write(reinterpret_cast<const char*>(&sum), sizeof sum);
    // Flushing brings out errors still hidden in the buffer; an incomplete file is removed and
    // never renamed into place.
    if (!out.flush()) {
      out.close();
      std::filesystem::remove(temporary, error);
      return fail("cannot write " + temporary.string());
    }
  }
  // The temporary file is in the same folder, so the rename replaces an older cache in one step
  // and a reader sees either the old file or the new one.
  std::filesystem::rename(temporary, file, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    return fail("cannot replace " + file.string());
  }
  return true;
}

}  // namespace engine
