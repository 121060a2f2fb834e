/*
 * Pins down how a saved record survives damage, using real files in a folder that each test gets
 * for itself. A write leaves the previous good text as a backup, and a read returns the main text
 * if it is a JSON object or else falls back to that backup. Unreadable text is moved to a numbered
 * name instead of being lost, so the tests check the returned value, the files left on disk and
 * the log together. Several tests write twice first, because only the second write creates a
 * backup.
 */
#include "engine/platform/RecordFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/TempFolder.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

class RecordFileTest : public ::testing::Test {
 protected:
  std::filesystem::path Record() const { return _folder / "Global Persist Data"; }
  // Numbering starts at 1 and rises with each file set aside, so a test can predict the exact
  // name.
  std::filesystem::path Aside(int n) const {
    return _folder / ("Global Persist Data.unreadable-" + std::to_string(n));
  }
  static std::string Read(const std::filesystem::path& file) { return test::TempFolder::ReadText(file); }
  static void Put(const std::filesystem::path& file, const std::string& text) {
    test::TempFolder::WriteText(file, text);
  }

  test::TempFolder _folder;
};

TEST_F(RecordFileTest, MissingFileReadsAsNothingWithoutComplaint) {
  LogCapture log;
  EXPECT_FALSE(RecordFile::Exists(Record()));
  EXPECT_FALSE(RecordFile::ReadValidJson(Record()).has_value());
  EXPECT_TRUE(log.Lines().empty());
}

// The first write has nothing to preserve, so no backup may appear until the second. Afterwards
// the main file holds 2, the backup holds 1 and the temporary file is gone.
TEST_F(RecordFileTest, WriteReplacesTheFileAndKeepsThePreviousAsBackup) {
  ASSERT_TRUE(RecordFile::Write(Record(), R"({"CurrentLevel":1})"));
  EXPECT_FALSE(std::filesystem::exists(RecordFile::BackupPath(Record())));
  ASSERT_TRUE(RecordFile::Write(Record(), R"({"CurrentLevel":2})"));

  EXPECT_TRUE(RecordFile::Exists(Record()));
  EXPECT_EQ(RecordFile::ReadValidJson(Record()), R"({"CurrentLevel":2})");
  EXPECT_EQ(Read(RecordFile::BackupPath(Record())), R"({"CurrentLevel":1})");
  EXPECT_FALSE(std::filesystem::exists(_folder / "Global Persist Data.tmp"));
}

TEST_F(RecordFileTest, CorruptFileIsKeptAsideAndTheBackupUsed) {
  RecordFile::Write(Record(), R"({"CurrentLevel":1})");
  RecordFile::Write(Record(), R"({"CurrentLevel":2})");
  Put(Record(), R"({"CurrentLevel":2,"Curr)");  // torn by something outside our write path

  LogCapture log;
  EXPECT_EQ(RecordFile::ReadValidJson(Record()), R"({"CurrentLevel":1})");
  EXPECT_EQ(Read(Aside(1)), R"({"CurrentLevel":2,"Curr)");
  EXPECT_TRUE(log.Contains("unreadable-1"));
  EXPECT_TRUE(log.Contains("using the backup"));

  // The next save must not clobber the good backup with nothing.
  ASSERT_TRUE(RecordFile::Write(Record(), R"({"CurrentLevel":3})"));
  // The read moved the torn file away, so this write finds no main file to turn into a backup and
  // level 1 stays there.
  EXPECT_EQ(Read(RecordFile::BackupPath(Record())), R"({"CurrentLevel":1})");
}

TEST_F(RecordFileTest, KeptAsideFilesAreNeverOverwritten) {
  for (const char* junk : {"first junk", "[1,2]", ""}) {
    Put(Record(), junk);
    // A new capture per round makes each "no backup" message come from that round's read.
    LogCapture log;
    EXPECT_FALSE(RecordFile::ReadValidJson(Record()).has_value()) << junk;
    EXPECT_TRUE(log.Contains("no backup")) << junk;
  }
  EXPECT_EQ(Read(Aside(1)), "first junk");
  EXPECT_EQ(Read(Aside(2)), "[1,2]");  // valid JSON, but not a record object
  EXPECT_EQ(Read(Aside(3)), "");
  EXPECT_FALSE(RecordFile::Exists(Record()));
}

TEST_F(RecordFileTest, WritingOverAnUnreadableFileKeepsItAside) {
  Put(Record(), "not json");
  LogCapture log;
  ASSERT_TRUE(RecordFile::Write(Record(), R"({"a":1})"));
  EXPECT_EQ(Read(Aside(1)), "not json");
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  // Only readable text may become the backup; otherwise "not json" would be what a later fallback
  // finds.
  EXPECT_FALSE(std::filesystem::exists(RecordFile::BackupPath(Record())));
}

TEST_F(RecordFileTest, CrashBeforeTheRenameLeavesTheOldFileReadable) {
  RecordFile::Write(Record(), R"({"CurrentMoney":10.0})");
  // A crash mid-save leaves a half-written temporary file and the old file untouched.
  Put(_folder / "Global Persist Data.tmp", R"({"CurrentMoney":2)");

  LogCapture log;
  EXPECT_EQ(RecordFile::ReadValidJson(Record()), R"({"CurrentMoney":10.0})");
  EXPECT_TRUE(log.Lines().empty());
  ASSERT_TRUE(RecordFile::Write(Record(), R"({"CurrentMoney":20.0})"));
  EXPECT_EQ(RecordFile::ReadValidJson(Record()), R"({"CurrentMoney":20.0})");
}

TEST_F(RecordFileTest, MissingFileWithABackupFallsBackToIt) {
  RecordFile::Write(Record(), R"({"a":1})");
  RecordFile::Write(Record(), R"({"a":2})");
  std::filesystem::remove(Record());
  // Capturing starts after the setup writes, so the single warning counted below belongs to the
  // read.
  LogCapture log;
  EXPECT_EQ(RecordFile::ReadValidJson(Record()), R"({"a":1})");
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("missing; using the backup"));
}

TEST_F(RecordFileTest, BadBackupIsKeptAsideToo) {
  Put(Record(), "junk");
  Put(RecordFile::BackupPath(Record()), "old junk");
  LogCapture log;
  EXPECT_FALSE(RecordFile::ReadValidJson(Record()).has_value());
  // A bad backup gets its own numbered series based on the backup's name, so both files can be
  // number 1.
  EXPECT_EQ(Read(_folder / "Global Persist Data.bak.unreadable-1"), "old junk");
  EXPECT_EQ(Read(Aside(1)), "junk");
}

TEST_F(RecordFileTest, DeleteRemovesTheFileAndItsBackup) {
  RecordFile::Write(Record(), R"({"a":1})");
  RecordFile::Write(Record(), R"({"a":2})");
  EXPECT_TRUE(RecordFile::Delete(Record()));
  // A surviving backup would be returned here, which is why deleting must remove both files.
  EXPECT_FALSE(RecordFile::ReadValidJson(Record()).has_value());
  EXPECT_TRUE(RecordFile::Delete(Record()));  // nothing left to delete is fine
}

TEST_F(RecordFileTest, FailedWriteReportsFalse) {
  LogCapture log;
  EXPECT_FALSE(RecordFile::Write(_folder / "no-such-folder" / "1", R"({"a":1})"));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(RecordFileTest, ReadOnlyFolderKeepsTheOldFile) {
  // Root could still create files in the folder, so the write expected to fail would succeed.
  if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
  LogCapture log;
  RecordFile::Write(Record(), R"({"a":1})");
  ::chmod(_folder.Path().c_str(), 0500);
  // Mode 0500 allows reading and entering the folder but not creating or renaming entries. Write
  // permission has to come back afterwards so that the folder can be removed.
  EXPECT_FALSE(RecordFile::Write(Record(), R"({"a":2})"));
  ::chmod(_folder.Path().c_str(), 0700);
  EXPECT_EQ(RecordFile::ReadValidJson(Record()), R"({"a":1})");
}

}  // namespace
}  // namespace engine
