// Read and write errors of the save path, one injected fault at a time: a file that cannot
// be read is never moved, replaced or overwritten, and a failed write leaves the old file whole.
#include <gtest/gtest.h>

#include <cerrno>

#include "engine/platform/Log.h"
#include "engine/platform/RecordFile.h"
#include "engine/platform/SaveGuard.h"
#include "support/FileFaults.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

using Op = FileCalls::Op;
using test::FileFaults;

class RecordFileFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SaveGuard::Reset();
    ASSERT_TRUE(RecordFile::Write(Record(), kOld));
    ASSERT_TRUE(RecordFile::Write(Record(), kGood));
  }
  void TearDown() override { SaveGuard::Reset(); }

  std::filesystem::path Record() const { return _folder / "1"; }
  // The save and its backup exactly as before, and nothing set aside.
  void ExpectUntouched() const {
    EXPECT_EQ(_folder.Read("1"), kGood);
    EXPECT_EQ(_folder.Read("1.bak"), kOld);
    EXPECT_EQ(_folder.CountStartingWith("1.unreadable"), 0);
    EXPECT_EQ(_folder.CountStartingWith("1.bak.unreadable"), 0);
  }

  static constexpr const char* kOld = R"({"LaserCount":2.0})";
  static constexpr const char* kGood = R"({"LaserCount":3.0})";
  test::TempFolder _folder;
};

TEST_F(RecordFileFaultTest, PassingReadErrorIsRetriedAndTheFileUsed) {
  const FileFaults::Rule rules[] = {
      {Op::Read, "/1", EIO, 1},
      {Op::Open, "/1", EIO, 2},
      {Op::Stat, "/1", EIO, 1},
  };
  for (const FileFaults::Rule& rule : rules) {
    SCOPED_TRACE(FileCalls::Name(rule.op));
    FileFaults faults({rule});
    EXPECT_EQ(RecordFile::ReadValidJson(Record()), kGood);
    EXPECT_EQ(faults.Failures(), rule.times);
    EXPECT_FALSE(SaveGuard::IsSuspended());
    ExpectUntouched();
  }
}

TEST_F(RecordFileFaultTest, LastingReadErrorSuspendsSavingAndTouchesNothing) {
  struct Case {
    const char* name;
    FileFaults::Rule rule;
  };
  const Case cases[] = {
      {"EIO on read", {Op::Read, "/1", EIO}},
      {"EACCES on open (owned by another user)", {Op::Open, "/1", EACCES}},
      {"EACCES on the folder", {Op::Stat, "/1", EACCES}},
      {"EIO on the backup when the file is gone", {Op::Read, "/1.bak", EIO}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveGuard::Reset();
    const bool backupCase = c.rule.pathEnd == "/1.bak";
    if (backupCase) std::filesystem::rename(Record(), _folder / "1.keep");
    LogCapture log;
    {
      FileFaults faults({c.rule});
      EXPECT_FALSE(RecordFile::ReadValidJson(Record()).has_value());
      EXPECT_TRUE(SaveGuard::IsSuspended());
      // The game goes on from initial values; its saves must not land on the player's files.
      EXPECT_FALSE(RecordFile::Write(Record(), R"({"LaserCount":1.0})"));
    }
    EXPECT_TRUE(log.Contains("nothing is saved in this run"));
    if (backupCase) std::filesystem::rename(_folder / "1.keep", Record());
    ExpectUntouched();
  }
}

TEST_F(RecordFileFaultTest, WriteThatCannotReadTheCurrentFileLeavesItWhole) {
  {
    FileFaults faults({{Op::Read, "/1", EIO}});
    LogCapture log;
    EXPECT_FALSE(RecordFile::Write(Record(), R"({"LaserCount":4.0})"));
  }
  ExpectUntouched();
  EXPECT_FALSE(std::filesystem::exists(_folder / "1.tmp"));
}

// Each call a save makes, failed in turn: the save reports failure and the files still read
// as the old record (or, past the final rename, the new one), never as anything else.
TEST_F(RecordFileFaultTest, EveryFailedCallOfAWriteLeavesAWholeRecord) {
  const std::string next = R"({"LaserCount":4.0})";
  for (Op op : {Op::Stat, Op::Open, Op::Read, Op::Write, Op::Fsync, Op::Close, Op::Rename, Op::Link}) {
    for (int skip = 0;; ++skip) {
      SCOPED_TRACE(std::string(FileCalls::Name(op)) + " #" + std::to_string(skip + 1));
      SaveGuard::Reset();
      ASSERT_TRUE(RecordFile::Write(Record(), kGood));
      bool failedOne = false;
      {
        LogCapture log;
        FileFaults faults({{op, "", op == Op::Write ? ENOSPC : EIO, 1, skip}});
        RecordFile::Write(Record(), next);
        failedOne = faults.Failures() > 0;
      }
      if (!failedOne) break;  // past the last call of this kind
      SaveGuard::Reset();
      const std::optional<std::string> text = RecordFile::ReadValidJson(Record());
      ASSERT_TRUE(text.has_value());
      EXPECT_TRUE(*text == kGood || *text == next) << *text;
      EXPECT_EQ(_folder.CountStartingWith("1.unreadable"), 0);
      EXPECT_TRUE(RecordFile::IsJsonObject(_folder.Read("1.bak")));
    }
  }
}

TEST_F(RecordFileFaultTest, RecordWithoutUsableFieldIsSetAsideAndTheBackupUsed) {
  const RecordFile::Check hasLaserCount = [](std::string_view text) {
    return text.find("\"LaserCount\"") != std::string_view::npos;
  };
  for (const char* junk : {"{}", R"({"Unknown":1})"}) {
    SCOPED_TRACE(junk);
    test::TempFolder::WriteText(Record(), junk);
    LogCapture log;
    EXPECT_EQ(RecordFile::ReadValidJson(Record(), hasLaserCount), kOld);
    EXPECT_TRUE(log.Contains("no field of the record"));
    // The next save keeps the good backup instead of backing up the empty record.
    ASSERT_TRUE(RecordFile::Write(Record(), kGood, hasLaserCount));
    EXPECT_EQ(_folder.Read("1.unreadable-1"), junk);
    std::filesystem::remove(_folder / "1.unreadable-1");
    ExpectUntouched();
  }
}

}  // namespace
}  // namespace engine
