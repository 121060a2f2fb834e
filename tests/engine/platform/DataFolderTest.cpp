/*
 * Checks which folder game data goes to and that setting it creates the folder on disk. The path
 * is held by static functions, and the default comes from environment variables, so each test
 * works inside a temporary folder and puts the shared state back afterwards.
 */
#include "engine/platform/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "support/TempFolder.h"

namespace engine {
namespace {

// Sets an environment variable for the test's lifetime.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : _name(name) {
    if (const char* old = std::getenv(name)) _old = old;
    // A null value removes the variable for the scope, and the destructor does the same when there
    // was none before.
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~ScopedEnv() { _old ? ::setenv(_name, _old->c_str(), 1) : ::unsetenv(_name); }

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass string literals.
  const char* _name;
  std::optional<std::string> _old;
};

class DataFolderTest : public ::testing::Test {
 protected:
  void TearDown() override { DataFolder::SetPath({}); }
  test::TempFolder _folder;
};

TEST_F(DataFolderTest, ChosenFolderIsCreatedAndNamesFiles) {
  const auto chosen = _folder / "nested/data";
  DataFolder::SetPath(chosen);
  EXPECT_TRUE(std::filesystem::is_directory(chosen));
  EXPECT_EQ(DataFolder::Path(), chosen);
  EXPECT_EQ(DataFolder::FilePath("Global Persist Data"), chosen.string() + "/Global Persist Data");
}

TEST_F(DataFolderTest, DefaultFollowsXdgThenHome) {
  // HOME is redirected before the first SetPath({}), so a default folder is created under the
  // temporary folder.
  ScopedEnv home("HOME", _folder.Path().c_str());
  {
    const auto xdgHome = _folder / "xdg";
    ScopedEnv xdg("XDG_DATA_HOME", xdgHome.c_str());
    DataFolder::SetPath({});
    EXPECT_EQ(DataFolder::Path(), xdgHome / "tower-idle");
    EXPECT_TRUE(std::filesystem::is_directory(xdgHome / "tower-idle"));
  }
  ScopedEnv relativeXdg("XDG_DATA_HOME", "relative/dir");  // not absolute: ignored
  DataFolder::SetPath({});
  EXPECT_EQ(DataFolder::Path(), _folder / ".local/share/tower-idle");
  EXPECT_TRUE(std::filesystem::is_directory(_folder / ".local/share/tower-idle"));
}

}  // namespace
}  // namespace engine
