// The one entry to rewarded videos, on a real game: one request at a time, exactly one answer
// per request, the game frozen while a video shows (also with another modal open), one manager
// for the whole process across map changes, and the impressions it reports.
#include "game/monetisation/AdManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRegistry.h"
#include "game/core/EventManager.h"
#include "game/core/GlobalPersistData.h"
#include "game/core/PauseRegistry.h"
#include "game/fleet/UpgradeRules.h"
#include "game/publisher/RewardedAdClient.h"
#include "support/GameFixture.h"

namespace test {
namespace {

using game::AdManager;
using game::RewardedAdClient;
using game::RewardedTypes;

// The requests go through the manager while the video's length, close and impression come from the
// ad client, so a test can hold a request open between the two and look at the game in the
// meantime.
class AdManagerTest : public GameFixture {
 protected:
  // The instance is dereferenced unchecked, so a test calls Launch before it asks for the manager.
  static AdManager& Ads() { return *AdManager::Instance(); }
  static RewardedAdClient& Client() { return RewardedAdClient::Instance(); }
  // Asks for a video; every answer lands in answers.
  bool Request(const std::string& id = "rw_test") {
    // The return value says whether the request was accepted, and the answer comes separately
    // through the callback: a refused request gives false in both places.
    return Ads().DisplayRewardedAd(id, [this](bool granted) { answers.push_back(granted); }, RewardedTypes::Offer);
  }
  // Time runs 0.1 s past the video's length before the close, so the request is answered with
  // true; a close with no result gives false instead.
  void WatchToTheEnd() {
    Advance(Client().VideoLength() + 0.1);
    Client().Close(false);
    session->Frames(1);
  }
  // Kept in order of arrival, not of asking: a refused second request stands before the first
  // one's result.
  std::vector<bool> answers;
};

TEST_F(AdManagerTest, ASecondRequestWhileOneIsInProgressIsRefusedAtOnce) {
  Launch();
  int notReady = 0;
  struct Counter {
    int* n;
    void Count() { ++*n; }
  } counter{&notReady};
  game::EventManager::OnAdIsNotReady.Subscribe(&counter, &Counter::Count);
  EXPECT_TRUE(Request("rw_first"));
  EXPECT_FALSE(Request("rw_second"));
  // No time has passed since the calls, so this single false belongs to the second request,
  // answered inside its own call while the first still waits.
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_EQ(notReady, 1);
  WatchToTheEnd();
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
  // One success under the first id shows that the refused request did not replace the id of the
  // one in progress.
  ASSERT_EQ(Events("rw_successful").size(), 1u);
  EXPECT_EQ(Events("rw_successful")[0]["params"]["eventName"], "rw_first");
  game::EventManager::OnAdIsNotReady.Unsubscribe(&counter, &Counter::Count);
}

TEST_F(AdManagerTest, AVideoClosedWithoutAResultStillAnswersOnceWithFalse) {
  Launch();
  ASSERT_TRUE(Request());
  // The frozen clock is checked first, since the last line's scale of 1 would prove nothing if the
  // video had never stopped the game.
  ASSERT_EQ(engine::Time::timeScale(), 0.f);
  // The close has to answer and end the request by itself; the Finished that follows must then add
  // neither a second answer nor a rewarded count.
  Ads().OnRewardedClosed();  // a wrapper that never delivered the result
  Ads().OnRewardedResult(game::RewardedResult::Finished);  // a late result finds no request
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_EQ(game::GlobalPersistData::Instance().TotalRewardedCount, 0);
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(AdManagerTest, TheGameStaysStillUntilTheLastModalCloses) {
  Launch();
  game::EventManager::OnApologized.Raise(10.f);  // the apology panel freezes the game
  ASSERT_EQ(engine::Time::timeScale(), 0.f);
  ASSERT_TRUE(Request());
  WatchToTheEnd();
  EXPECT_EQ(answers, std::vector<bool>{true});
  // Two holders overlapped here, and the video's end gives up just its own hold. Setting the scale
  // straight back to 1 at the close would fail this line.
  EXPECT_EQ(engine::Time::timeScale(), 0.f) << "the apology panel is still open";
  auto* claim = engine::UiRegistry::FindButton("apology_claim");
  ASSERT_NE(claim, nullptr);
  claim->Click();
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(AdManagerTest, AfterAMapChangeAndBackOneVideoCountsOnce) {
  Launch();
  auto& global = game::GlobalPersistData::Instance();
  global.CurrentMoney = 1e9f;
  // Perform gives back something that tests false when the action went through, as the level check
  // below confirms.
  ASSERT_FALSE(game::UpgradeRules::Perform(game::HudAction::NextMap));
  session->Frames(2);
  ASSERT_EQ(global.CurrentLevel, 2);
  ASSERT_FALSE(game::UpgradeRules::Perform(game::HudAction::PreviousMap));
  session->Frames(2);
  ASSERT_EQ(global.CurrentLevel, 1);

  std::vector<AdManager*> managers;
  engine::SceneManager::Get().FindObjectsOfType<AdManager>(managers, true);
  // The map has been entered three times by now. A manager left behind by each entry would show
  // here, and could count the same video again in the totals below.
  EXPECT_EQ(managers.size(), 1u);
  ASSERT_TRUE(Request());
  WatchToTheEnd();
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(global.TotalRewardedCount, 1);
  EXPECT_EQ(Events("rw_successful").size(), 1u);
  EXPECT_EQ(Events("Watched 1 Rewarded Video").size(), 1u);
}

TEST_F(AdManagerTest, EachImpressionIsReportedByBothReportersInTheFixedOrder) {
  Launch();
  // Set before the request, because the impression is reported without waiting for the video to be
  // closed. The fields come back in another order: the first, the format, is params[3], the
  // network params[1], the unit params[2] and the amount params[5].
  Client().SetTestImpression({"rewarded_video", "network_a", "unit_7", 0.25});
  ASSERT_TRUE(Request());
  std::vector<nlohmann::json> measured;
  // The whole event memory is read, and level_end is left out because route milestones are sent
  // under the same measurement kind.
  for (auto& e : game::EventLog::Last(static_cast<int>(game::EventLog::kMemoryCapacity)))
    if (e.value("kind", "") == "measurement" && e["name"] != "level_end") measured.push_back(e);
  ASSERT_EQ(measured.size(), 4u);
  EXPECT_EQ(measured[0]["name"], "ad_impression");
  EXPECT_EQ(measured[1]["name"], "custom_ad_impression");
  const auto& params = measured[0]["params"];
  const std::vector<std::string> keys{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "currency", "value"};
  ASSERT_EQ(params.size(), keys.size());
  // The parameters are a list of key and value pairs, so their order is part of what is checked.
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(params[i]["key"], keys[i]);
  EXPECT_EQ(params[0]["value"], "mediation");
  EXPECT_EQ(params[1]["value"], "network_a");
  EXPECT_EQ(params[2]["value"], "unit_7");
  EXPECT_EQ(params[3]["value"], "rewarded_video");
  EXPECT_EQ(params[5]["value"], 0.25);
}

}  // namespace
}  // namespace test
