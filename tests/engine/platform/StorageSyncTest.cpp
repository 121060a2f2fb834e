// Pacing of the saves' fsyncs: a burst of saves (a headless run far faster than real time)
// forces the disk once per gap, each save decides for all of its syncs, and every file
// stays whole and backed up whether its save was durable or put off.
#include "engine/platform/StorageSync.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/platform/Preferences.h"
#include "engine/platform/RecordFile.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

class StorageSyncTest : public ::testing::Test {
 protected:
  // Starts from a quiet disk: nothing put off, the gap since the last durable save over.
  void SetUp() override {
    StorageSync::FlushPutOff();
    StorageSync::AfterSave();
    std::this_thread::sleep_for(StorageSync::kDurableGap + std::chrono::milliseconds(20));
  }
  test::TempFolder _folder;
};

TEST_F(StorageSyncTest, ASaveDecidesForAllItsSyncsAndTheNextOneInTheGapIsPutOff) {
  const int fd = ::open(_folder.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  const Clock::time_point start = Clock::now();
  EXPECT_TRUE(StorageSync::FsyncDue(fd));
  EXPECT_TRUE(StorageSync::FsyncDue(fd));  // the same save
  StorageSync::AfterSave();
  const bool second = StorageSync::FsyncDue(fd);
  const bool secondAgain = StorageSync::FsyncDue(fd);
  StorageSync::AfterSave();
  const bool inGap = Clock::now() - start < StorageSync::kDurableGap;
  ::close(fd);
  if (!inGap) GTEST_SKIP() << "the machine took longer than the gap between two calls";
  EXPECT_FALSE(second);
  EXPECT_FALSE(secondAgain);
  EXPECT_TRUE(StorageSync::FlushPutOff());
  EXPECT_FALSE(StorageSync::FlushPutOff());
}

TEST_F(StorageSyncTest, BurstOfSavesKeepsEveryRecordWholeWithItsBackup) {
  const std::filesystem::path record = _folder / "Global Persist Data";
  for (int i = 0; i < 50; ++i)
    ASSERT_TRUE(RecordFile::Write(record, "{\"CurrentLevel\":" + std::to_string(i) + "}"));
  EXPECT_EQ(RecordFile::ReadValidJson(record), "{\"CurrentLevel\":49}");
  EXPECT_EQ(test::TempFolder::ReadText(RecordFile::BackupPath(record)), "{\"CurrentLevel\":48}");
  EXPECT_FALSE(std::filesystem::exists(_folder / "Global Persist Data.tmp"));
  EXPECT_TRUE(StorageSync::FlushPutOff());  // most of the burst waited for the disk

  // After the gap, a save is durable again and leaves nothing put off.
  std::this_thread::sleep_for(StorageSync::kDurableGap + std::chrono::milliseconds(20));
  ASSERT_TRUE(RecordFile::Write(record, "{\"CurrentLevel\":50}"));
  EXPECT_FALSE(StorageSync::FlushPutOff());
}

// The preferences store commits each setter on its own: paced like a save, every value kept.
TEST_F(StorageSyncTest, BurstOfPreferenceCommitsIsPacedAndEveryValueReadsBack) {
  const std::filesystem::path file = _folder / "preferences.sqlite";
  ASSERT_TRUE(Preferences::Open(file));
  for (int i = 0; i < 50; ++i) ASSERT_TRUE(Preferences::SetInt("Key" + std::to_string(i % 5), i));
  ASSERT_TRUE(Preferences::DeleteKey("Key0"));
  EXPECT_TRUE(StorageSync::FlushPutOff());  // most of the burst waited for the disk

  std::this_thread::sleep_for(StorageSync::kDurableGap + std::chrono::milliseconds(20));
  ASSERT_TRUE(Preferences::SetString("Name", "after the gap"));
  EXPECT_FALSE(StorageSync::FlushPutOff());

  Preferences::Close();
  ASSERT_TRUE(Preferences::Open(file));
  EXPECT_FALSE(Preferences::HasKey("Key0"));
  EXPECT_EQ(Preferences::GetInt("Key4"), 49);
  EXPECT_EQ(Preferences::GetString("Name"), "after the gap");
  Preferences::Close();
}

}  // namespace
}  // namespace engine
