/*
 * Checks how bools and int arrays are laid over the plain int and string entries of Preferences.
 * An array becomes a type byte followed by four bytes per element, stored as Base64 text, so the
 * Base64 rules are tested first. The tests read entries back through Preferences as well, because
 * the stored form itself must stay fixed for existing saves to load. The store is shared static
 * state and is closed around each fixture test.
 */
#include "engine/platform/PreferenceForms.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "engine/platform/Base64.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"

namespace engine {
namespace {

class PreferenceFormsTest : public ::testing::Test {
 protected:
  void SetUp() override { Preferences::Close(); }
  void TearDown() override { Preferences::Close(); }
};

TEST(Base64Test, EncodesAndDecodesStandardVectors) {
  // The lengths cover two, one and no padding characters. The last case has bytes above 127 and
  // the slash digit: ff fe 3f splits into the six-bit values 63, 63, 56, 63.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe\x3f", "//4/"}};
  for (const auto& [plain, encoded] : cases) {
    std::vector<std::uint8_t> bytes(plain.begin(), plain.end());
    EXPECT_EQ(Base64::Encode(bytes), encoded);
    EXPECT_EQ(Base64::Decode(encoded), bytes) << encoded;
  }
}

TEST(Base64Test, RejectsMalformedText) {
  // The cases include missing padding, padding in the middle, text after the padding, white space,
  // and the URL-safe dash, which is not in this alphabet.
  for (const char* text : {"A", "AQEAAAA", "AQ=A", "====", "A===", "AQ==AQ==", "AQEA AAA", "AQEA-AA=", "AQE\n"})
    EXPECT_FALSE(Base64::Decode(text).has_value()) << text;
}

TEST_F(PreferenceFormsTest, BoolsAreStoredAsOneOrZero) {
  EXPECT_TRUE(PreferenceForms::SetBool("HapticMode", false));
  EXPECT_FALSE(PreferenceForms::GetBool("HapticMode", true));
  EXPECT_EQ(Preferences::GetInt("HapticMode", -1), 0);
  PreferenceForms::SetBool("HapticMode", true);
  EXPECT_EQ(Preferences::GetInt("HapticMode"), 1);

  EXPECT_TRUE(PreferenceForms::GetBool("missing", true));
  EXPECT_FALSE(PreferenceForms::GetBool("missing"));
  Preferences::SetInt("two", 2);  // only exactly 1 is true
  EXPECT_FALSE(PreferenceForms::GetBool("two", true));
}

TEST_F(PreferenceFormsTest, IntArrayHasItsFixedStoredForm) {
  EXPECT_TRUE(PreferenceForms::SetIntArray("LevelList5", {1}));
  // The bytes are 01 for the type, then 01 00 00 00, the value 1 with its low byte first.
  EXPECT_EQ(Preferences::GetString("LevelList5"), "AQEAAAA=");
  EXPECT_EQ(PreferenceForms::GetIntArray("LevelList5"), std::vector<int>{1});

  const std::vector<int> values{0, -1, INT_MIN, INT_MAX, 258, 7};
  PreferenceForms::SetIntArray("LevelList2", values);
  EXPECT_EQ(PreferenceForms::GetIntArray("LevelList2"), values);

  PreferenceForms::SetIntArray("empty", {});
  // Only the type byte 01 is left. An empty array that was stored is not a missing one, so the
  // default arguments are not used for it.
  EXPECT_EQ(Preferences::GetString("empty"), "AQ==");
  EXPECT_TRUE(PreferenceForms::GetIntArray("empty", 1, 1).empty());
}

TEST_F(PreferenceFormsTest, MissingArrayGivesDefaultCopies) {
  EXPECT_EQ(PreferenceForms::GetIntArray("LevelList5", 1, 1), std::vector<int>{1});
  // The arguments are the default value and then the count, so 3, 2 gives two threes.
  EXPECT_EQ(PreferenceForms::GetIntArray("LevelList5", 3, 2), (std::vector<int>{3, 3}));
  EXPECT_TRUE(PreferenceForms::GetIntArray("LevelList5").empty());
}

TEST_F(PreferenceFormsTest, BadArrayEntriesLogAndReadEmpty) {
  struct Case {
    const char* name;
    std::function<void()> store;
    const char* error;
  };
  // The first text decodes to 02 01 00 00 00, a whole element under another type byte. The second
  // decodes to 01 01 00 00, three bytes of an element that needs four.
  const Case cases[] = {
      {"other type code", [] { Preferences::SetString("k", "AgEAAAA="); }, "k is not a Int32 array"},
      {"length not 4n+1", [] { Preferences::SetString("k", "AQEAAA=="); }, "Corrupt preference file for k"},
      {"not base64", [] { Preferences::SetString("k", "AQE*AAA="); }, "Corrupt preference file for k"},
      {"empty text", [] { Preferences::SetString("k", ""); }, "Corrupt preference file for k"},
      {"stored as int", [] { Preferences::SetInt("k", 1); }, "Corrupt preference file for k"},
  };
  for (const Case& c : cases) {
    Preferences::DeleteAll();
    c.store();
    LogCapture log;
    // A damaged entry gives an empty array, not the default {1} that a missing key would give.
    EXPECT_TRUE(PreferenceForms::GetIntArray("k", 1, 1).empty()) << c.name;
    // This must stop the test on failure, since the next line reads the first log line.
    ASSERT_EQ(log.Count(LogLevel::Error), 1) << c.name;
    EXPECT_EQ(log.Lines()[0].text, c.error) << c.name;
  }
}

}  // namespace
}  // namespace engine
