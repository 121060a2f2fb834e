// What the game's sends look like in the event queue file: kinds, names and value types.
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "game/publisher/AppEventSdk.h"
#include "game/publisher/AttributionSdk.h"
#include "game/publisher/EventLog.h"
#include "game/publisher/AnalyticsSdk.h"
#include "game/publisher/InAppReview.h"
#include "game/publisher/MeasurementSdk.h"
#include "game/publisher/Orvix.h"
#include "support/TempFolder.h"

namespace game {
namespace {

using nlohmann::json;

// Each test sends through the public calls and then reads back the queue file, so routing and JSON
// form are checked together.
class PublisherRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override { EventLog::Open(folder.Path() / "events.jsonl"); }
  void TearDown() override {
    EventLog::Close();
    EventLog::ClearMemory();
    // The hook is static and a test's hook captures a local variable by reference. Left in place,
    // it would refer to a dead variable once the test ends.
    Orvix::SetSettingsViewHook(nullptr);
  }
  // Called while the log is still open, so it relies on each record being readable in the file as
  // soon as the send returns. A line that is not valid JSON throws and fails the test.
  std::vector<json> FileLines() {
    std::vector<json> out;
    for (const auto& line : folder.Lines("events.jsonl")) out.push_back(json::parse(line));
    return out;
  }
  test::TempFolder folder;
};

TEST_F(PublisherRecordsTest, OrvixCallsBecomeTypedLines) {
  Orvix::LevelStarted(3, Params::New().Set("totalEarnings", "1500"));
  Orvix::Event("input_break", 3,
               Params::New().Set("interCount", 0).Set("totalSpentTime (minutes)", 2).Set("journeySpentTime", 15.5));
  Orvix::Event("ReachedTurret_4", 3, nullptr);
  Orvix::LevelCompleted(3, nullptr);
  // Both amounts lie outside the 32-bit range, and the first is negative, so narrowing or loss of
  // sign would change them.
  Orvix::Transaction("money", 3, -5'000'000'000, 7'000'000'000, "nextMap");

  const auto lines = FileLines();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0]["kind"], "event");
  EXPECT_EQ(lines[0]["name"], "level_started");
  EXPECT_EQ(lines[0]["level"], 3);
  EXPECT_TRUE(lines[0]["params"]["totalEarnings"].is_string());

  const json& inputBreak = lines[1]["params"];
  // The parser keeps 2 and 2.0 apart as integer and float, which lets these checks see the kind
  // chosen by Set and not just the value.
  EXPECT_TRUE(inputBreak["interCount"].is_number_integer());
  EXPECT_TRUE(inputBreak["totalSpentTime (minutes)"].is_number_integer());
  EXPECT_TRUE(inputBreak["journeySpentTime"].is_number_float());

  // A null bag is written as an empty object, so readers find params present and of the same type
  // in events with and without values.
  EXPECT_EQ(lines[2]["params"], json::object());
  EXPECT_EQ(lines[3]["name"], "level_completed");

  EXPECT_EQ(lines[4]["kind"], "transaction");
  EXPECT_EQ(lines[4]["type"], "money");
  EXPECT_EQ(lines[4]["amount"].get<int64_t>(), -5'000'000'000);
  EXPECT_EQ(lines[4]["finalAmount"].get<int64_t>(), 7'000'000'000);
  EXPECT_EQ(lines[4]["source"], "nextMap");
  // Memory and file must agree record by record, in the same order.
  EXPECT_EQ(EventLog::Last(5), lines);
}

TEST_F(PublisherRecordsTest, VendorSdkCallsBecomeLinesOfTheirOwnKind) {
  AppEventSdk::LogEvent("Watched 3 Rewarded Video");
  // The value 0.0 is a whole number on purpose: it must still come back as a float.
  MeasurementSdk::LogEvent("ad_impression", {{"ad_platform", "mediation"}, {"currency", "USD"}, {"value", 0.0}});
  // The braces with int64_t pick the integer form of the parameter, the counterpart of the 0.0
  // above.
  MeasurementSdk::LogEvent("level_end", {{"LEVEL_NAME", int64_t{40}}});
  AttributionSdk::TrackEvent("tok123");
  AnalyticsSdk::Initialize();
  InAppReview::RequestReview();

  const auto lines = FileLines();
  ASSERT_EQ(lines.size(), 6u);
  // Comparing the whole object also rules out extra members. The number is copied from the line
  // itself because it depends on what was recorded earlier in the process.
  EXPECT_EQ(lines[0], (json{{"seq", lines[0]["seq"]}, {"kind", "app_event"}, {"name", "Watched 3 Rewarded Video"}}));

  EXPECT_EQ(lines[1]["kind"], "measurement");
  const json& params = lines[1]["params"];  // an ordered list, as sent
  ASSERT_EQ(params.size(), 3u);
  EXPECT_EQ(params[0]["key"], "ad_platform");
  // Checking positions 0 and 2 shows that the list was not sorted or regrouped by key.
  EXPECT_EQ(params[2]["key"], "value");
  EXPECT_TRUE(params[2]["value"].is_number_float());
  EXPECT_TRUE(lines[2]["params"][0]["value"].is_number_integer());

  EXPECT_EQ(lines[3]["kind"], "attribution");
  EXPECT_EQ(lines[3]["token"], "tok123");
  EXPECT_EQ(lines[4]["kind"], "analytics_init");
  EXPECT_EQ(lines[5]["kind"], "review_request");
}

TEST_F(PublisherRecordsTest, TrackingAuthorisationIsAnsweredAtOnce) {
  std::optional<TrackingStatus> answer;
  // The handler writes to a local by reference, and the check follows with no waiting, so the
  // answer has to arrive before the call returns.
  AnalyticsSdk::RequestTrackingAuthorization([&](TrackingStatus status) { answer = status; });
  EXPECT_EQ(answer, TrackingStatus::Authorized);
}

TEST_F(PublisherRecordsTest, SettingsViewUsesTheHookOnceSet) {
  engine::LogCapture log;
  // With no hook set, the request has nowhere to go and leaves a log line instead.
  Orvix::ShowSettingsView();
  EXPECT_TRUE(log.Contains("settings view was requested"));

  int opened = 0;
  Orvix::SetSettingsViewHook([&] { ++opened; });
  Orvix::ShowSettingsView();
  // A count of 1 shows that the earlier request was not stored and replayed when the hook arrived.
  EXPECT_EQ(opened, 1);
}

}  // namespace
}  // namespace game
