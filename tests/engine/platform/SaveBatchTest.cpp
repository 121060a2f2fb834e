// A batch of record and preference changes is all or nothing across a kill at any call.
#include "engine/platform/SaveBatch.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/RecordFile.h"
#include "engine/platform/SaveGuard.h"
#include "support/FileFaults.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

class SaveBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SaveGuard::Reset();
    DataFolder::SetPath(_folder.Path());
    Open();
  }
  void TearDown() override {
    Preferences::Close();
    DataFolder::SetPath({});
  }
  void Open() { ASSERT_TRUE(Preferences::Open(_folder / "preferences.sqlite")); }

  // Version n of a save: two records and a preference that must always agree.
  static SaveBatch Version(int n) {
    SaveBatch batch;
    batch.Record("1", "{\"LaserCount\":" + std::to_string(n) + "}");
    batch.Float("Add_Turret_StartCost1", float(n));
    batch.Record("Global Persist Data", "{\"TotalSpendMoney\":" + std::to_string(n) + "}");
    return batch;
  }
  // The version every part holds, or -1 when they disagree.
  int Agreed() {
    const std::string level = _folder.Read("1"), global = _folder.Read("Global Persist Data");
    const int price = int(Preferences::GetFloat("Add_Turret_StartCost1", -1));
    const bool same = level == "{\"LaserCount\":" + std::to_string(price) + "}" &&
                      global == "{\"TotalSpendMoney\":" + std::to_string(price) + "}";
    return same ? price : -1;
  }

  test::TempFolder _folder;
};

TEST_F(SaveBatchTest, CommitMakesEveryChangeAndLeavesNoJournal) {
  ASSERT_TRUE(Version(1).Commit());
  EXPECT_EQ(Agreed(), 1);
  EXPECT_FALSE(std::filesystem::exists(SaveBatch::JournalPath()));
  LogCapture log;
  EXPECT_FALSE(SaveBatch::Recover());
  EXPECT_TRUE(log.Lines().empty());
}

// The process dies at each file-system call of a commit in turn; after a restart (the
// store reopened, the journal recovered) the parts agree on the old or the new version.
TEST_F(SaveBatchTest, KillAtEveryCallOfACommitLeavesTheOldOrTheNewSave) {
  ASSERT_TRUE(Version(1).Commit());
  Preferences::Close();
  int newVersions = 0;
  for (int killAt = 1;; ++killAt) {
    SCOPED_TRACE(killAt);
    const pid_t child = ::fork();
    if (child == 0) {
      int calls = 0;
      ScopedFileHook hook([&](FileCalls::Op, const char*) {
        if (++calls == killAt) ::raise(SIGKILL);
        return 0;
      });
      Open();
      Version(2).Commit();
      ::_exit(3);  // every call made: the commit ran to its end
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    Open();
    SaveBatch::Recover();
    const int agreed = Agreed();
    EXPECT_TRUE(agreed == 1 || agreed == 2) << agreed;
    newVersions += agreed == 2;
    const bool finished = WIFEXITED(status) && WEXITSTATUS(status) == 3;
    // Back to version 1 for the next kill.
    ASSERT_TRUE(Version(1).Commit());
    Preferences::Close();
    if (finished) break;
  }
  EXPECT_GT(newVersions, 0);
}

TEST_F(SaveBatchTest, FailedJournalChangesNothing) {
  ASSERT_TRUE(Version(1).Commit());
  {
    test::FileFaults faults({{FileCalls::Op::Write, "save.journal.tmp", ENOSPC}});
    LogCapture log;
    EXPECT_FALSE(Version(2).Commit());
    EXPECT_TRUE(log.Contains("could not be made durable"));
  }
  EXPECT_EQ(Agreed(), 1);
}

TEST_F(SaveBatchTest, JournalNamesOutsideTheFolderAreIgnored) {
  test::TempFolder::WriteText(SaveBatch::JournalPath(),
                              R"([{"record":"../escaped","text":"{}"},{"record":"1","text":"{\"LaserCount\":5}"}])");
  LogCapture log;
  EXPECT_TRUE(SaveBatch::Recover());
  EXPECT_FALSE(std::filesystem::exists(_folder.Path().parent_path() / "escaped"));
  EXPECT_EQ(_folder.Read("1"), R"({"LaserCount":5})");
}

// The game keeps one batch for every save: a commit must leave nothing of itself behind for
// the next, and a journal left by a failed apply must give back every kind of change exactly.
TEST_F(SaveBatchTest, OneBatchServesEverySaveAndItsJournalGivesBackEveryValue) {
  SaveBatch batch;
  batch.Record("2", R"({"LaserCount":9})");
  batch.Int("Old_Key", 9);
  ASSERT_TRUE(batch.Commit());
  EXPECT_TRUE(batch.empty());

  const std::string text = "quote \" back\\slash tab\t \xC3\xBC \x01";
  batch.RecordText("1") = R"({"LaserCount":2})";
  batch.Float("Price", 0.1f);
  batch.Float("Big", 3.4028235e38f);
  batch.Int("Count", -7);
  batch.StringText("Text") = text;
  {
    // The journal lands; the first record cannot be replaced, so the batch stays unfinished.
    test::FileFaults faults({{FileCalls::Op::Write, "/1.tmp", ENOSPC}});
    LogCapture log;
    EXPECT_FALSE(batch.Commit());
  }
  ASSERT_TRUE(std::filesystem::exists(SaveBatch::JournalPath()));
  Preferences::DeleteAll();
  LogCapture log;
  ASSERT_TRUE(SaveBatch::Recover());
  EXPECT_EQ(_folder.Read("1"), R"({"LaserCount":2})");
  EXPECT_EQ(_folder.Read("2"), R"({"LaserCount":9})");  // the earlier save, not repeated
  EXPECT_EQ(Preferences::GetFloat("Price"), 0.1f);
  EXPECT_EQ(Preferences::GetFloat("Big"), 3.4028235e38f);
  EXPECT_EQ(Preferences::GetInt("Count"), -7);
  EXPECT_EQ(Preferences::GetString("Text"), text);
  EXPECT_FALSE(Preferences::HasKey("Old_Key"));
  EXPECT_FALSE(std::filesystem::exists(SaveBatch::JournalPath()));
}

}  // namespace
}  // namespace engine
