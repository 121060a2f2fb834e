/*
 * Exercises the SQLite-backed key-value store from typed reads and writes up to recovery of
 * damaged files. Without an opened file the store lives in memory, and Close drops back to that
 * state, which is how the tests start clean. Reading a key with the wrong type is quiet, a corrupt
 * row warns, and both give the caller's default. A damaged file is renamed aside and replaced,
 * from a backup if there is one, while a file that cannot be opened at all is left where it is.
 * Recovery is observed through the log, the folder's contents and a later reopen.
 */
#include "engine/platform/Preferences.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/platform/Log.h"
#include "engine/platform/SaveGuard.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override { Preferences::Close(); }  // next use starts an empty in-memory store
  void TearDown() override { Preferences::Close(); }

  // Writes a row behind the store's back, as a hand edit or a damaged file would.
  static void RawExec(const std::filesystem::path& file, const std::string& sql) {
    // The asserts need a function that returns void, and a failure leaves only this helper, not
    // the test that called it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }

  test::TempFolder _folder;
};

TEST_F(PreferencesTest, TypedValuesRoundTripAndMissingKeysGiveDefaults) {
  EXPECT_FALSE(Preferences::HasKey("Coins"));
  EXPECT_EQ(Preferences::GetInt("Coins", 7), 7);
  EXPECT_EQ(Preferences::GetFloat("Cost", 2.5f), 2.5f);
  EXPECT_EQ(Preferences::GetString("Name", "none"), "none");

  EXPECT_TRUE(Preferences::SetInt("Coins", INT_MIN));
  EXPECT_TRUE(Preferences::SetFloat("Cost", 0.1f));
  EXPECT_TRUE(Preferences::SetString("Name", ""));
  EXPECT_TRUE(Preferences::HasKey("Name"));
  EXPECT_EQ(Preferences::GetInt("Coins"), INT_MIN);
  EXPECT_EQ(Preferences::GetFloat("Cost"), 0.1f);
  // An empty string is a stored value, so the default is not used.
  EXPECT_EQ(Preferences::GetString("Name", "none"), "");

  EXPECT_TRUE(Preferences::SetInt("Coins", INT_MAX));  // overwrite
  EXPECT_EQ(Preferences::GetInt("Coins"), INT_MAX);
  EXPECT_TRUE(Preferences::DeleteKey("Coins"));
  EXPECT_FALSE(Preferences::HasKey("Coins"));
  EXPECT_TRUE(Preferences::DeleteAll());
  EXPECT_FALSE(Preferences::HasKey("Cost"));
}

TEST_F(PreferencesTest, FloatsReadBackBitForBit) {
  // Infinity is a legal value here; only NaN is refused, below.
  for (float value : {1.0f / 3.0f, 8000000.0f, 1e-45f, -FLT_MAX, FLT_MIN, 123456.789f, -0.0f,
                      std::numeric_limits<float>::infinity()}) {
    ASSERT_TRUE(Preferences::SetFloat("f", value));
    float read = Preferences::GetFloat("f", 42.0f);
    EXPECT_EQ(read, value);
    // -0.0f equals 0.0f, so the sign has to be compared on its own.
    EXPECT_EQ(std::signbit(read), std::signbit(value));
  }
  LogCapture log;
  EXPECT_FALSE(Preferences::SetFloat("f", std::nanf("")));
  // The refusal names the key, so the faulty caller can be found.
  EXPECT_TRUE(log.Contains("'f'"));
}

TEST_F(PreferencesTest, KeyStoredWithAnotherTypeReadsAsDefault) {
  Preferences::SetInt("i", 5);
  Preferences::SetFloat("f", 1.5f);
  Preferences::SetString("s", "12");
  LogCapture log;
  // No conversion takes place between types: the int 5 is not read as 5.0, nor the string "12" as
  // 12. The log stays empty because the row itself is valid.
  EXPECT_EQ(Preferences::GetFloat("i", -1.0f), -1.0f);
  EXPECT_EQ(Preferences::GetString("i", "d"), "d");
  EXPECT_EQ(Preferences::GetInt("f", -1), -1);
  EXPECT_EQ(Preferences::GetInt("s", -1), -1);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PreferencesTest, KeysAndValuesAreDataNotSql) {
  // Pasted into a statement, this key would close the string literal and drop the table.
  const std::string key = "x'); DROP TABLE preferences; --";
  EXPECT_TRUE(Preferences::SetString(key, "it's \"quoted\"\n"));
  EXPECT_EQ(Preferences::GetString(key), "it's \"quoted\"\n");
  // A second write and read show that the table still exists.
  EXPECT_TRUE(Preferences::SetInt("other", 1));
  EXPECT_EQ(Preferences::GetInt("other"), 1);
}

TEST_F(PreferencesTest, FileStoreSurvivesReopenInWalMode) {
  const auto file = _folder / "preferences.sqlite";
  ASSERT_TRUE(Preferences::Open(file));
  Preferences::SetInt("LevelCount", 3);
  Preferences::SetFloat("Next_MapCost", 1234.5f);
  Preferences::Close();

  EXPECT_EQ(Preferences::GetInt("LevelCount", -1), -1);  // closed: back to an empty in-memory store
  ASSERT_TRUE(Preferences::Open(file));
  EXPECT_EQ(Preferences::GetInt("LevelCount"), 3);
  EXPECT_EQ(Preferences::GetFloat("Next_MapCost"), 1234.5f);

  // A separate connection can check the mode because WAL is recorded in the database file and does
  // not belong to the connection that set it.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
  sqlite3_finalize(statement);
  sqlite3_close(db);
}

TEST_F(PreferencesTest, CorruptRowsWarnNamingTheKeyAndGiveDefaults) {
  const auto file = _folder / "preferences.sqlite";
  // Opening once creates the table that the raw rows go into, and closing it again leaves the file
  // to the second connection.
  ASSERT_TRUE(Preferences::Open(file));
  Preferences::Close();
  // Each row breaks one rule: 5000000000 is above INT_MAX (2147483647), 1e300 is above FLT_MAX,
  // others hold text, NULL or a blob where the type column promises something else, and the last
  // names an unknown type. SQLite accepts them because it does not enforce column types by
  // default.
  RawExec(file,
          "INSERT INTO preferences VALUES ('big', 'int', 5000000000),"
          " ('textInt', 'int', 'seven'), ('hugeFloat', 'float', 1e300),"
          " ('nullFloat', 'float', NULL), ('blobText', 'string', x'00ff'), ('odd', 'colour', 1)");
  ASSERT_TRUE(Preferences::Open(file));

  LogCapture log;
  EXPECT_EQ(Preferences::GetInt("big", 9), 9);
  EXPECT_EQ(Preferences::GetInt("textInt", 9), 9);
  EXPECT_EQ(Preferences::GetFloat("hugeFloat", 9.0f), 9.0f);
  EXPECT_EQ(Preferences::GetFloat("nullFloat", 9.0f), 9.0f);
  EXPECT_EQ(Preferences::GetString("blobText", "d"), "d");
  EXPECT_EQ(Preferences::GetInt("odd", 9), 9);
  // One warning for each bad read, so opening the file does not add warnings to the count.
  EXPECT_EQ(log.Count(LogLevel::Warning), 6);
  for (const char* key : {"'big'", "'textInt'", "'hugeFloat'", "'nullFloat'", "'blobText'", "'odd'"})
    EXPECT_TRUE(log.Contains(key)) << key;

  EXPECT_TRUE(Preferences::SetInt("big", 1));  // a corrupt row is simply replaced by the next write
  EXPECT_EQ(Preferences::GetInt("big"), 1);
}

TEST_F(PreferencesTest, FileThatIsNotADatabaseIsKeptAsideAndReplaced) {
  const auto file = _folder / "preferences.sqlite";
  test::TempFolder::WriteText(file, std::string(4096, 'x'));
  // The journal belongs to the old file and has to move away with it, or it would lie beside a new
  // database it does not match.
  test::TempFolder::WriteText(_folder / "preferences.sqlite-wal", "stale journal");

  LogCapture log;
  EXPECT_TRUE(Preferences::Open(file));
  EXPECT_EQ(log.Count(LogLevel::Error), 2);  // kept aside; no backup to take its place
  EXPECT_TRUE(log.Contains("preferences.sqlite.corrupt-"));
  EXPECT_TRUE(log.Contains("no usable backup"));
  EXPECT_EQ(_folder.CountStartingWith("preferences.sqlite.corrupt-"), 2);  // the file and its journal

  EXPECT_TRUE(Preferences::SetInt("fresh", 1));
  Preferences::Close();
  // Reading the value after a reopen shows that the replacement is a real file and not the
  // in-memory fallback.
  ASSERT_TRUE(Preferences::Open(file));
  EXPECT_EQ(Preferences::GetInt("fresh"), 1);
}

TEST_F(PreferencesTest, DamagedDatabaseIsKeptAsideAndReplaced) {
  const auto file = _folder / "preferences.sqlite";
  ASSERT_TRUE(Preferences::Open(file));
  // 200 values of 100 bytes are at least 20000 bytes, enough to spread over several pages.
  for (int i = 0; i < 200; ++i) Preferences::SetString("key" + std::to_string(i), std::string(100, 'v'));
  Preferences::Close();
  // Keep the header, wreck the pages behind it.
  std::string bytes = test::TempFolder::ReadText(file);
  // Without data past the first 4096 bytes the loop below would damage little or nothing, and the
  // test would prove nothing.
  ASSERT_GT(bytes.size(), 8192u);
  // With its header intact the file still looks like a database, so the damage has to be found by
  // checking the contents.
  for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = char(i * 7);
  test::TempFolder::WriteText(file, bytes);

  LogCapture log;
  EXPECT_TRUE(Preferences::Open(file));
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_EQ(_folder.CountStartingWith("preferences.sqlite.corrupt-"), 1);
  // The keys were written after the only earlier open, so no copy taken at an open holds them.
  EXPECT_FALSE(Preferences::HasKey("key1"));
  EXPECT_TRUE(Preferences::SetInt("fresh", 1));
}

// A store damaged between runs comes back from the copy taken when it was last opened.
TEST_F(PreferencesTest, DamagedOrEmptiedStoreIsRestoredFromItsBackup) {
  const auto file = _folder / "preferences.sqlite";
  const std::function<void()> damages[] = {
      [&] { test::TempFolder::WriteText(file, ""); },  // 0 bytes: a torn copy or a full disk
      [&] { test::TempFolder::WriteText(file, std::string(4096, 'x')); },
      [&] {
        std::string bytes = test::TempFolder::ReadText(file);
        // The SQLite header is the first 100 bytes. Unlike the test above, this wrecks the rest of
        // the first page too, where the schema is.
        for (std::size_t i = 100; i < bytes.size(); ++i) bytes[i] = char(i * 7);
        test::TempFolder::WriteText(file, bytes);
      },
  };
  for (const auto& damage : damages) {
    // Each round starts from an empty folder; a backup or a set-aside file from the round before
    // would spoil the restore and the count below.
    std::filesystem::remove_all(_folder.Path());
    std::filesystem::create_directories(_folder.Path());
    ASSERT_TRUE(Preferences::Open(file));
    ASSERT_TRUE(Preferences::SetFloat("Add_Turret_StartCost1", 45.f));
    Preferences::Close();
    // The copy is taken on opening, and the first open came before the price was written, so a
    // second one is needed for the backup to hold it.
    ASSERT_TRUE(Preferences::Open(file));  // this run's copy holds the price
    Preferences::Close();
    // A leftover journal could bring back pages of the damaged file, and it would be set aside as
    // a second file. Removing a file that is not there is no error.
    std::filesystem::remove(_folder / "preferences.sqlite-wal");
    std::filesystem::remove(_folder / "preferences.sqlite-shm");
    damage();

    LogCapture log;
    ASSERT_TRUE(Preferences::Open(file));
    EXPECT_EQ(Preferences::GetFloat("Add_Turret_StartCost1"), 45.f);
    EXPECT_TRUE(log.Contains("restored from the backup"));
    EXPECT_EQ(_folder.CountStartingWith("preferences.sqlite.corrupt-"), 1);
    // The store must let go of the file before the next round deletes the folder.
    Preferences::Close();
  }
}

TEST_F(PreferencesTest, StoreThatCannotBeOpenedIsLeftAloneAndNothingIsWritten) {
  // The guard is static, so it is cleared before the test, and again at the end so that later
  // tests can save.
  SaveGuard::Reset();
  const auto file = _folder / "preferences.sqlite";
  // SQLite cannot open a directory as a database, which makes the failure independent of the
  // user's rights.
  std::filesystem::create_directories(file);  // stands for a store this user may not open
  LogCapture log;
  EXPECT_FALSE(Preferences::Open(file));
  EXPECT_TRUE(SaveGuard::IsSuspended());
  EXPECT_TRUE(log.Contains("cannot open"));
  // Failing to open does not prove damage, so the path must not be renamed or replaced.
  EXPECT_TRUE(std::filesystem::is_directory(file));
  EXPECT_EQ(_folder.CountStartingWith("preferences.sqlite.corrupt-"), 0);
  SaveGuard::Reset();
}

TEST_F(PreferencesTest, UnopenablePathFallsBackToMemory) {
  LogCapture log;
  // The parent folder does not exist, so no file can be created there.
  EXPECT_FALSE(Preferences::Open(_folder / "missing-folder" / "preferences.sqlite"));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  // Open returning false still leaves a working store, though its values last only as long as the
  // process.
  EXPECT_TRUE(Preferences::SetInt("k", 2));
  EXPECT_EQ(Preferences::GetInt("k"), 2);
}

}  // namespace
}  // namespace engine
