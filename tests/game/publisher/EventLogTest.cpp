/*
 * Exercises the event log as a store with two outputs, an append-only file of JSON lines and a
 * capped list in memory. Records reach memory whether or not a file is open, so several tests
 * never open one or open one that fails. Tests that read the file close the log first. Failures on
 * the file side must show up as a single logged error and never as an exception to the caller.
 */
#include "game/publisher/EventLog.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/Log.h"
#include "support/TempFolder.h"

namespace game {
namespace {

using nlohmann::json;

class EventLogTest : public ::testing::Test {
 protected:
  void SetUp() override { EventLog::ClearMemory(); }
  void TearDown() override {
    EventLog::Close();
    EventLog::ClearMemory();
  }
  test::TempFolder folder;
};

TEST_F(EventLogTest, AppendsOneLinePerRecordWithGrowingSeq) {
  EventLog::Open(folder.Path() / "queue" / "events.jsonl");  // the folder is created
  EventLog::Record("event", {{"name", "a"}});
  EventLog::Record("app_event", {{"name", "b"}});
  EventLog::Close();

  const auto lines = folder.Lines("queue/events.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  const json first = json::parse(lines[0]);
  const json second = json::parse(lines[1]);
  EXPECT_EQ(first["kind"], "event");
  EXPECT_EQ(second["kind"], "app_event");
  // Numbers are compared with each other because the counter may already have moved in an earlier
  // test.
  EXPECT_EQ(second["seq"].get<int64_t>(), first["seq"].get<int64_t>() + 1);
  EXPECT_FALSE(first.contains("time"));
}

TEST_F(EventLogTest, LastReturnsTheNewestOldestFirstWithinTheMemoryCap) {
  // Levels run from 0 to capacity + 4, so the five oldest records are pushed out and the last two
  // carry capacity + 3 and capacity + 4.
  for (int i = 0; i < static_cast<int>(EventLog::kMemoryCapacity) + 5; ++i)
    EventLog::Record("event", {{"level", i}});  // not open: memory only
  const auto lastTwo = EventLog::Last(2);
  ASSERT_EQ(lastTwo.size(), 2u);
  EXPECT_EQ(lastTwo[0]["level"], EventLog::kMemoryCapacity + 3);
  EXPECT_EQ(lastTwo[1]["level"], EventLog::kMemoryCapacity + 4);
  EXPECT_EQ(EventLog::Last(5000).size(), EventLog::kMemoryCapacity);
  EXPECT_TRUE(EventLog::Last(0).empty());
  EXPECT_TRUE(EventLog::Last(-3).empty());
}

TEST_F(EventLogTest, ReopeningContinuesNumberingAndRepairsACutOffLastLine) {
  // The second line has no closing newline. Appending straight after it would glue the new record
  // to the fragment and spoil both.
  folder.Write("events.jsonl", "{\"seq\":41,\"kind\":\"event\"}\n{\"seq\":42,\"kind\":\"ev");  // crash mid-write
  EventLog::Open(folder.Path() / "events.jsonl");
  EventLog::Record("event", {{"name", "after"}});
  EventLog::Close();

  const auto lines = folder.Lines("events.jsonl");
  // Three lines mean the intact one, the fragment left on a line of its own, and the new record.
  ASSERT_EQ(lines.size(), 3u);
  const json added = json::parse(lines[2]);
  EXPECT_GT(added["seq"].get<int64_t>(), 41);  // never reuses a number already in the file
  EXPECT_EQ(added["name"], "after");
}

TEST_F(EventLogTest, UnopenableFileKeepsRecordsInMemoryAndLogsOnce) {
  folder.Write("plain", "x");  // a file where a folder would have to be
  // The capture must exist before Open, since the failure to open is what gets logged.
  engine::LogCapture log;
  EXPECT_NO_THROW({
    EventLog::Open(folder.Path() / "plain" / "events.jsonl");
    EventLog::Record("event", {{"name", "a"}});
    EventLog::Record("event", {{"name", "b"}});
  });
  EXPECT_FALSE(EventLog::IsOpen());
  // The failed Open accounts for the one error, and the two records after it add none.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_EQ(EventLog::Last(2).size(), 2u);
}

TEST_F(EventLogTest, WriteFailureIsLoggedOnceAndNeverThrown) {
  // On Linux /dev/full opens normally but reports a full disk on writing, which reaches the write
  // failure path without filling a real disk.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this machine";
  engine::LogCapture log;
  EventLog::Open("/dev/full");
  EXPECT_NO_THROW({
    for (int i = 0; i < 3; ++i) EventLog::Record("event", {{"name", "x"}});
  });
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_EQ(EventLog::Last(3).size(), 3u);
}

TEST_F(EventLogTest, InvalidUtf8TextIsWrittenNotThrown) {
  EventLog::Open(folder.Path() / "events.jsonl");
  // The byte 0xFF never occurs in valid UTF-8, so a strict JSON dump would throw here.
  EXPECT_NO_THROW(EventLog::Record("event", {{"name", std::string("bad\xFF")}}));
  EventLog::Close();
  const auto lines = folder.Lines("events.jsonl");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NO_THROW(json::parse(lines[0]));
}

}  // namespace
}  // namespace game
