/*
 * Drives the simulated rewarded ad client through its life: init, show, ticks of the countdown,
 * close. The client is a singleton that reports through events and one result callback, and the
 * fixture writes every report into one list so that order can be checked as well as content. The
 * mode decides whether a video is offered, fails when shown or ends as skipped. The last two tests
 * cover the parsing of mode names and the event type by themselves.
 */
#include "game/publisher/RewardedAdClient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/publisher/EventLog.h"

namespace game {
namespace {

// Subscribes like the game's ad manager and writes down what arrives, in order.
class RewardedAdClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The client outlives the fixture while the handlers capture this, so it is reset both before
    // subscribing and after the test.
    ads.Reset();
    ads.OnSdkInitialized.Subscribe([this] { seen.push_back("initialised"); });
    ads.OnRewardedVideoShown.Subscribe([this] { seen.push_back("shown"); });
    ads.OnRewardedVideoClosed.Subscribe([this] { seen.push_back("closed"); });
    ads.OnImpression.Subscribe([this](const ImpressionRecord& r) { seen.push_back("impression:" + r.adUnit); });
    // The result goes through a single assignable callback, unlike the events above, which take
    // several subscribers.
    ads.rewardedAdResultCallback = [this](RewardedResult r) {
      seen.push_back(std::string("result:") + RewardedResultName(r));
    };
  }
  void TearDown() override {
    ads.Reset();
    EventLog::ClearMemory();
  }

  RewardedAdClient& ads = RewardedAdClient::Instance();
  std::vector<std::string> seen;
};

TEST_F(RewardedAdClientTest, ReadyOnlyAfterInitAndTheKeyIsNotRecorded) {
  EXPECT_FALSE(ads.isRewardedVideoAvailable());
  ads.init("secret-app-key");
  EXPECT_TRUE(ads.isRewardedVideoAvailable());
  EXPECT_EQ(seen, std::vector<std::string>{"initialised"});
  const auto record = EventLog::Last(1).at(0);
  EXPECT_EQ(record["kind"], "ad_init");
  // Searches the whole serialised record, so the key is caught under whatever member name it might
  // appear.
  EXPECT_EQ(record.dump().find("secret-app-key"), std::string::npos);
}

struct CloseCase {
  const char* name;
  AdMode mode;
  float secondsWatched;
  bool watchedToEnd;
  const char* result;
};

TEST_F(RewardedAdClientTest, CloseReportsTheResultBeforeTheClosedEvent) {
  // The second and third rows show two separate ways to finish: running out the five seconds, or
  // closing with the watched flag at zero seconds. The last row has both and is still skipped, so
  // the mode wins.
  const CloseCase cases[] = {
      {"closed early", AdMode::Available, 2.0f, false, "result:Skipped"},
      {"countdown over", AdMode::Available, 5.0f, false, "result:Finished"},
      {"watched to the end", AdMode::Available, 0.0f, true, "result:Finished"},
      {"skip mode", AdMode::Skip, 10.0f, true, "result:Skipped"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ads.init("key");
    ads.SetMode(c.mode);
    // Drops the "initialised" entry that init adds in each round, so the list below starts with
    // the show.
    seen.clear();
    ads.showRewardedVideo();
    EXPECT_TRUE(ads.IsShowing());
    EXPECT_FALSE(ads.isRewardedVideoAvailable());
    // A half-second step is exact in a float, so 5.0 seconds takes precisely ten ticks and reaches
    // zero without rounding drift.
    for (float t = 0; t < c.secondsWatched; t += 0.5f) ads.Tick(0.5f);
    ads.Close(c.watchedToEnd);
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_EQ(seen, (std::vector<std::string>{"shown", "impression:rewarded_video", c.result, "closed"}));
  }
}

TEST_F(RewardedAdClientTest, CountdownRunsOnUnscaledTicks) {
  ads.init("key");
  ads.showRewardedVideo();
  EXPECT_FLOAT_EQ(ads.SecondsLeft(), RewardedAdClient::kDefaultVideoLength);
  ads.Tick(1.5f);
  ads.Tick(-4.0f);  // ignored
  // From 5 seconds, 1.5 are taken off. Had the negative tick counted, the rest would be 7.5.
  EXPECT_FLOAT_EQ(ads.SecondsLeft(), 3.5f);
  // An oversized tick stops at zero instead of leaving a negative remainder.
  ads.Tick(100.0f);
  EXPECT_FLOAT_EQ(ads.SecondsLeft(), 0.0f);
}

TEST_F(RewardedAdClientTest, FailOrUnavailableReportsOnlyFailed) {
  for (const AdMode mode : {AdMode::Fail, AdMode::Unavailable}) {
    SCOPED_TRACE(AdModeName(mode));
    ads.init("key");
    ads.SetMode(mode);
    // In Fail mode the video looks available and goes wrong only when shown, while Unavailable
    // says so in advance.
    EXPECT_EQ(ads.isRewardedVideoAvailable(), mode == AdMode::Fail);
    seen.clear();
    ads.showRewardedVideo();
    EXPECT_FALSE(ads.IsShowing());
    // No shown, impression or closed entry may appear, because no video ever started.
    EXPECT_EQ(seen, std::vector<std::string>{"result:Failed"});
  }
}

TEST_F(RewardedAdClientTest, OneImpressionPerShownVideoWithTheTestRecord) {
  ads.init("key");
  ads.SetTestImpression({"rewarded_video", "net", "inst", 0.02});
  std::vector<ImpressionRecord> impressions;
  // Added beside the fixture's own impression handler, to collect full records and not just the ad
  // unit.
  ads.OnImpression.Subscribe([&](const ImpressionRecord& r) { impressions.push_back(r); });
  // Four show calls give two impressions, since the second call of each round finds a video
  // already showing.
  for (int i = 0; i < 2; ++i) {
    ads.showRewardedVideo();
    ads.showRewardedVideo();  // ignored while one is showing
    ads.Close(true);
  }
  ASSERT_EQ(impressions.size(), 2u);
  EXPECT_EQ(impressions[0].adNetwork, "net");
  EXPECT_EQ(impressions[0].revenue, 0.02);
}

TEST(AdModeTest, ParsesTheAdsFlag) {
  EXPECT_EQ(ParseAdMode("available"), AdMode::Available);
  EXPECT_EQ(ParseAdMode("unavailable"), AdMode::Unavailable);
  EXPECT_EQ(ParseAdMode("skip"), AdMode::Skip);
  EXPECT_EQ(ParseAdMode("fail"), AdMode::Fail);
  // Names are matched with case, so a capital letter makes the mode unknown.
  EXPECT_EQ(ParseAdMode("Fail"), std::nullopt);
}

TEST(MulticastTest, AHandlerRemovedDuringARaiseIsNotCalled) {
  Multicast<> event;
  std::vector<int> calls;
  // Declared before the first handler, which captures it by reference and needs the value assigned
  // after the second Subscribe.
  Multicast<>::Token second = 0;
  event.Subscribe([&] {
    calls.push_back(1);
    event.Unsubscribe(second);
  });
  second = event.Subscribe([&] { calls.push_back(2); });
  event.Raise();
  // The first handler removes the second in the middle of the raise, so 2 never appears and one
  // handler remains.
  EXPECT_EQ(calls, std::vector<int>{1});
  EXPECT_EQ(event.Count(), 1);
}

}  // namespace
}  // namespace game
