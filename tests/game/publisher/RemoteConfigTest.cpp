/*
 * Tests the remote configuration, a process-wide store of text values that are parsed when a
 * getter asks for a type. A getter given a missing or malformed value returns the caller's
 * default, and malformed text also produces a warning. Loading a file turns its JSON values into
 * text for the same getters, and a failed load leaves the store empty. Since the store is a
 * singleton, the fixture clears it before and after each test.
 */
#include "game/publisher/RemoteConfig.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "engine/platform/Log.h"
#include "support/TempFolder.h"

namespace game {
namespace {

class RemoteConfigTest : public ::testing::Test {
 protected:
  void SetUp() override { config.Clear(); }
  void TearDown() override { config.Clear(); }

  RemoteConfig& config = RemoteConfig::GetInstance();
  test::TempFolder folder;
};

TEST_F(RemoteConfigTest, GettersFallBackToTheDefault) {
  EXPECT_FLOAT_EQ(config.GetFloat("k", 90.0f), 90.0f);
  config.Set("k", "abc");
  EXPECT_FLOAT_EQ(config.GetFloat("k", 90.0f), 90.0f);
  config.Set("k", "1.5");
  EXPECT_FLOAT_EQ(config.GetFloat("k", 90.0f), 1.5f);

  config.Set("b", "True");
  EXPECT_TRUE(config.GetBool("b", false));
  // The text "1" does not count as true, although "True" with a capital does.
  config.Set("b", "1");
  EXPECT_FALSE(config.GetBool("b", false));

  // Spaces around an integer are tolerated, but "12.0" below is not an integer and gives the
  // default 3.
  config.Set("i", " -12 ");
  EXPECT_EQ(config.GetInt("i", 3), -12);
  config.Set("i", "12.0");
  EXPECT_EQ(config.GetInt("i", 3), 3);
}

TEST_F(RemoteConfigTest, FloatIgnoresTheDeviceLanguage) {
  // Under a comma-decimal locale (when the machine has one) "1.5" still reads as 1.5.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  // Stops at the first locale the machine accepts. The plain "C" entry ends the search where no
  // comma-decimal locale is installed.
  for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "C"})
    if (std::setlocale(LC_ALL, name)) break;
  config.Set("k", "1.5");
  const float value = config.GetFloat("k", 90.0f);
  // The locale belongs to the whole process, so it is put back before the check. The old name was
  // copied into a string because later setlocale calls may overwrite the returned text.
  std::setlocale(LC_ALL, previous.c_str());
  EXPECT_FLOAT_EQ(value, 1.5f);
}

TEST_F(RemoteConfigTest, MalformedValueWarnsOncePerKeyNamingKeyTextAndDefault) {
  engine::LogCapture log;
  config.Set("Speed", "fast");
  // Three reads of one bad value must give one warning, so a getter called each frame does not
  // flood the log.
  for (int i = 0; i < 3; ++i) config.GetFloat("Speed", 2.5f);
  ASSERT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("Speed"));
  EXPECT_TRUE(log.Contains("fast"));
  EXPECT_TRUE(log.Contains("2.5"));

  config.Set("Speed", "faster");  // a new bad value is reported again
  config.GetFloat("Speed", 2.5f);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
}

TEST_F(RemoteConfigTest, LoadsTextAndTurnsNumbersAndBooleansIntoText) {
  // The price covers spaces, a currency sign and a thousands comma: " $1,250.5 " has to read as
  // 1250.5. A list and a null have no text form and are skipped with a warning each, which makes
  // the two counted below.
  folder.Write("rc.json",
               R"({"Price": " $1,250.5 ", "Count": 7, "Rate": 0.25, "On": true, "List": [1], "Nothing": null})");
  engine::LogCapture log;
  EXPECT_TRUE(config.LoadFile(folder.Path() / "rc.json"));
  EXPECT_FLOAT_EQ(config.GetFloat("Price", 0), 1250.5f);
  EXPECT_EQ(config.GetInt("Count", 0), 7);
  EXPECT_FLOAT_EQ(config.GetFloat("Rate", 0), 0.25f);
  EXPECT_TRUE(config.GetBool("On", false));
  EXPECT_FALSE(config.Has("List"));
  EXPECT_FALSE(config.Has("Nothing"));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
  EXPECT_TRUE(log.Contains("'List'"));
  EXPECT_TRUE(log.Contains("'Nothing'"));
}

// Running without a file is a normal state: the load returns false and leaves an info line, not an
// error.
TEST_F(RemoteConfigTest, MissingFileIsFineAndLeavesDefaults) {
  engine::LogCapture log;
  EXPECT_FALSE(config.LoadFile(folder.Path() / "absent.json"));
  EXPECT_EQ(config.Size(), 0u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Info), 1);
}

TEST_F(RemoteConfigTest, UnparsableFileIsAnErrorAndLeavesTheConfigurationEmpty) {
  // The first text is cut off inside a string. The second is valid JSON but an array, so it has no
  // keys to load.
  const std::pair<const char*, const char*> files[] = {{"broken.json", R"({"Price": "1)"},
                                                       {"array.json", R"(["Price", "1"])"}};
  for (const auto& [name, text] : files) {
    SCOPED_TRACE(name);
    // An old value is planted in each round to show that a failed load also removes what was there
    // before.
    config.Set("Old", "1");
    folder.Write(name, text);
    engine::LogCapture log;
    EXPECT_FALSE(config.LoadFile(folder.Path() / name));
    EXPECT_EQ(config.Size(), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(name));
  }
}

}  // namespace
}  // namespace game
