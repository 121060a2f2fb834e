/*
 * Compares the event log with the JSON library on two sides, the line written to the file and the
 * record kept in memory. LibraryLine builds the reference text for an event. Each row of Cases
 * then goes through Orvix::Event, and what the log holds is checked against that text. The other
 * tests send records without opening a file, to check the capped memory and a parameter bag used
 * several times. The log is static state, so the fixture clears its memory around each test, and
 * numbering is read from LastSeq instead of being assumed to start at a fixed value.
 */
#include "game/publisher/EventLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/publisher/Orvix.h"
#include "support/TempFolder.h"

namespace game {
namespace {

using nlohmann::json;

// The line the JSON library writes for an event, as the log wrote every event before.
std::string LibraryLine(int64_t seq, const std::string& name, int level, const Params* params) {
  // An ordered_json keeps members in insertion order, so the sequence seq, kind, name, level,
  // params is part of what the file lines must match.
  nlohmann::ordered_json record = {{"seq", seq}, {"kind", "event"}, {"name", name}, {"level", level}};
  record["params"] = params ? params->ToJson() : nlohmann::ordered_json::object();
  // Indent -1 gives a single line, false leaves non-ASCII text unescaped, and the replace handler
  // swaps invalid UTF-8 for U+FFFD where the default handler would throw.
  return record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

struct EventCase {
  const char* label;
  std::string name;
  int level;
  Params params;
};

// Inputs where a hand-made writer could drift from the library: integer limits, shortest real
// text, escapes and broken UTF-8. The strings holding control characters are built with an
// explicit length, since "a\0b" would otherwise end at its zero byte.
std::vector<EventCase> Cases() {
  // JSON has no text for infinity or NaN. The library writes null for them, so the log has to as
  // well.
  const double inf = std::numeric_limits<double>::infinity();
  return {
      {"no params", "ReachedTurret_7", 3, Params()},
      {"idle break", "input_break", 12,
       Params().Set("interCount", 4).Set("totalSpentTime (minutes)", 17).Set("journeySpentTime", 15.016666666666667)},
      {"whole numbers", "Merge", -1,
       Params().Set("zero", 0).Set("min", std::numeric_limits<int32_t>::min()).Set("max", 2147483647).Set("neg", -42)},
      {"reals", "play_time", 0,
       Params().Set("minute", 2.0).Set("tiny", 1e-7).Set("huge", 1.5e300).Set("negzero", -0.0)},
      {"more reals", "play_time", 0,
       Params().Set("third", 1.0 / 3).Set("big", 1e16).Set("tenth", 0.1).Set("denormal", 5e-324)},
      {"non-finite reals", "play_time", 0, Params().Set("inf", inf).Set("nan", std::nan("")).Set("ninf", -inf)},
      {"quotes and slashes", "say \"hi\"", 1, Params().Set("path", "C:\\dir\\\"x\"").Set("slash", "a/b")},
      {"control characters", "tab\tname", 1,
       Params().Set("ctl", std::string("\b\f\n\r\t\x01\x1f\x7f", 8)).Set("nul", std::string("a\0b", 3))},
      {"non-ASCII", "Bölüm_é", 2,
       Params().Set("jp", "タワー").Set("emoji", "🚀 ok").Set("ключ", "значение").Set("edge", "\xef\xbf\xbf\xf4\x8f\xbf\xbf")},
      {"invalid UTF-8 falls back", "bad\xff", 1,
       Params().Set("lone", "\xc3").Set("overlong", "\xc0\xaf").Set("surrogate", "\xed\xa0\x80")},
      {"key of two kinds falls back", "twice", 1, Params().Set("a", 1).Set("a", "one").Set("a", 1.5)},
      {"money", "play_transaction", 5,
       Params().Set("minute", 4.0).Set("total_earn", 123456).Set("total_spend", "3.5E+10").Set("current_money", 0)},
  };
}

class EventLogLineTest : public ::testing::Test {
 protected:
  void SetUp() override { EventLog::ClearMemory(); }
  void TearDown() override {
    EventLog::Close();
    EventLog::ClearMemory();
  }
  test::TempFolder folder;
};

TEST_F(EventLogLineTest, FileLinesAndKeptRecordsMatchTheJsonLibrary) {
  EventLog::Open(folder.Path() / "events.jsonl");
  const auto cases = Cases();
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    // The expected number must be taken before the event is sent, because sending advances
    // LastSeq.
    expected.push_back(LibraryLine(EventLog::LastSeq() + 1, c.name, c.level, &c.params));
    Orvix::Event(c.name, c.level, c.params);
  }
  expected.push_back(LibraryLine(EventLog::LastSeq() + 1, "no bag", 9, nullptr));
  Orvix::Event("no bag", 9, nullptr);
  EventLog::Close();

  const auto lines = folder.Lines("events.jsonl");
  ASSERT_EQ(lines.size(), expected.size());
  const auto kept = EventLog::Last(static_cast<int>(expected.size()));
  ASSERT_EQ(kept.size(), expected.size());
  // The final index lies one past the cases and belongs to the event sent with a null bag, hence
  // the separate label.
  for (size_t i = 0; i < expected.size(); ++i) {
    const char* label = i < cases.size() ? cases[i].label : "no bag";
    EXPECT_EQ(lines[i], expected[i]) << label;
    // Kept records are compared as parsed values, so number types and contents count here, while
    // the exact text is checked on the file line.
    EXPECT_EQ(kept[i], json::parse(expected[i])) << label;
  }
}

TEST_F(EventLogLineTest, KeptRecordsWrapAroundKeepingTheNewestInOrder) {
  // Going 37 past the capacity makes the oldest 37 records drop out, and mixing both kinds shows
  // that events and plain records share one order.
  const int total = static_cast<int>(EventLog::kMemoryCapacity) + 37;  // odd i: events, even i: others
  for (int i = 0; i < total; ++i) {
    if (i % 2)
      Orvix::Event("tick", i, Params().Set("i", i));
    else
      EventLog::Record("app_event", {{"name", std::to_string(i)}});
  }
  const auto all = EventLog::Last(total);
  ASSERT_EQ(all.size(), EventLog::kMemoryCapacity);
  EXPECT_EQ(all.back()["seq"].get<int64_t>(), EventLog::LastSeq());
  // With the newest number N and capacity C, the oldest survivor is N - C + 1, which shows there
  // is no gap across the wrap.
  EXPECT_EQ(all.front()["seq"].get<int64_t>(), EventLog::LastSeq() - static_cast<int64_t>(EventLog::kMemoryCapacity) + 1);
  EXPECT_EQ(all.back().at("name"), std::to_string(total - 1));  // an even count: a plain record
  EXPECT_EQ(all[all.size() - 2].at("params").at("i"), total - 2);

  const auto lastThree = EventLog::Last(3);
  ASSERT_EQ(lastThree.size(), 3u);
  EXPECT_EQ(lastThree[0], all[all.size() - 3]);

  EventLog::ClearMemory();
  EXPECT_TRUE(EventLog::Last(5).empty());
  Orvix::Event("after", 1);
  ASSERT_EQ(EventLog::Last(5).size(), 1u);
  EXPECT_EQ(EventLog::Last(5)[0]["name"], "after");
}

// A record has to hold the values the bag had when it was sent. Were the bag merely referenced,
// all three records would show round 3.
TEST_F(EventLogLineTest, AKeptBagRefilledWritesItsNewValues) {
  Params bag;
  for (int round = 1; round <= 3; ++round) {
    bag.Set("interCount", round).Set("journeySpentTime", round * 15.0);
    Orvix::Event("input_break", 1, bag);
  }
  const auto kept = EventLog::Last(3);
  ASSERT_EQ(kept.size(), 3u);
  // Round 3 stores 3 * 15.0, which stays a real and so reads 45.0.
  EXPECT_EQ(kept[2]["params"], json::parse(R"({"interCount":3,"journeySpentTime":45.0})"));
  EXPECT_EQ(kept[0]["params"]["interCount"], 1);
}

}  // namespace
}  // namespace game
