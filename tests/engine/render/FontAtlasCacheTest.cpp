// The baked font kept on disk: a later load reads it, and any damaged, stale or unwritable cache
// falls back to baking, with the same atlas either way.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/render/FontAtlas.h"
#include "engine/render/FontAtlasCache.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Each test works on a private copy of the font and compares against a reference atlas baked
// without a cache folder. Root holds both the font copy and the cache folder, so removing it
// clears everything.
class FontAtlasCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(FontAtlas::kDefaultFont)) GTEST_SKIP() << "no font " << FontAtlas::kDefaultFont;
    root = fs::temp_directory_path() / ("ti-font-cache-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    // A font of the test's own, so changing it does not touch the system's.
    font = root / "font.ttf";
    fs::copy_file(FontAtlas::kDefaultFont, font);
    folder = root / "cache";
    ASSERT_TRUE(reference.Load(font, 32.f, fs::path()));  // baked, nothing kept
  }
  void TearDown() override { fs::remove_all(root); }

  fs::path CacheFile() const { return FontAtlasCache::FileFor(folder, font, 32.f); }
  // Compares pixels, line height, text width and one glyph's data, so a cache that restored only
  // the image would fail. The ASSERT leaves just this helper, not the calling test.
  void ExpectSameAsBaked(const FontAtlas& atlas) const {
    ASSERT_TRUE(atlas.loaded());
    EXPECT_EQ(atlas.pixels(), reference.pixels());
    EXPECT_FLOAT_EQ(atlas.lineHeight(), reference.lineHeight());
    EXPECT_FLOAT_EQ(atlas.Measure("Tower 123"), reference.Measure("Tower 123"));
    EXPECT_FLOAT_EQ(atlas.Find('g').v1, reference.Find('g').v1);
  }

  fs::path root, font, folder;
  FontAtlas reference;
};

TEST_F(FontAtlasCacheTest, ALaterLoadReadsTheKeptBake) {
  FontAtlas first;
  ASSERT_TRUE(first.Load(font, 32.f, folder));
  ASSERT_TRUE(fs::exists(CacheFile()));
  FontAtlas cached;
  // Calling Read directly proves the file is usable; Load would hide a bad cache by baking again.
  ASSERT_TRUE(FontAtlasCache::Read(folder, font, 32.f, cached));
  ExpectSameAsBaked(cached);
  // Another size is another bake.
  FontAtlas other;
  EXPECT_FALSE(FontAtlasCache::Read(folder, font, 40.f, other));
  EXPECT_FALSE(other.loaded());
}

TEST_F(FontAtlasCacheTest, ADamagedOrStaleCacheIsBakedAgain) {
  struct Case {
    const char* what;
    // Lambdas without captures convert to this plain function pointer, so each case receives the
    // paths as arguments.
    void (*spoil)(const fs::path& cacheFile, const fs::path& font);
  };
  const Case cases[] = {
      {"a flipped byte in the pixels",
       [](const fs::path& file, const fs::path&) {
         // Opening for both input and output keeps the contents, so only the middle byte changes
         // and the file size stays the same.
         std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(static_cast<std::streamoff>(fs::file_size(file) / 2));
         f.put('\x7f');
       }},
      {"a short file", [](const fs::path& file, const fs::path&) { fs::resize_file(file, fs::file_size(file) - 100); }},
      {"an empty file", [](const fs::path& file, const fs::path&) { std::ofstream(file, std::ios::trunc); }},
      {"a font changed since", [](const fs::path&, const fs::path& font) { std::ofstream(font, std::ios::app) << '\0'; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removing the cache makes the first load bake and write a new file, so no damage carries over
    // from the previous case.
    fs::remove_all(folder);
    FontAtlas first;
    ASSERT_TRUE(first.Load(font, 32.f, folder));
    c.spoil(CacheFile(), font);
    FontAtlas probe;
    EXPECT_FALSE(FontAtlasCache::Read(folder, font, 32.f, probe));
    FontAtlas again;
    ASSERT_TRUE(again.Load(font, 32.f, folder));
    // This also holds after the font change: the zero byte added at the end makes the cache stale
    // but leaves the glyphs as they were.
    ExpectSameAsBaked(again);
    // ...and the fresh bake replaced the spoilt file.
    FontAtlas cached;
    EXPECT_TRUE(FontAtlasCache::Read(folder, font, 32.f, cached));
  }
}

TEST_F(FontAtlasCacheTest, AnUnwritableFolderStillLoadsTheFont) {
  // A regular file in the middle of the path prevents the folder from being created even for root,
  // which permission bits would not.
  std::ofstream(root / "file") << "not a folder";
  FontAtlas atlas;
  ASSERT_TRUE(atlas.Load(font, 32.f, root / "file" / "cache"));
  ExpectSameAsBaked(atlas);
  FontAtlas missing;
  // Only cache trouble is tolerated: without the font itself, loading must fail.
  EXPECT_FALSE(missing.Load(root / "no-such-font.ttf", 32.f, folder));
}

}  // namespace
}  // namespace engine
