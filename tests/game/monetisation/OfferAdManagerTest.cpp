// The offer scheduler on a real map: first appearances at their times, once-per-player flags
// across relaunches, checked remote values, and the free offer's return after each video.
#include "game/monetisation/OfferAdManager.h"

#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRegistry.h"
#include "game/core/EventManager.h"
#include "game/core/GlobalPersistData.h"
#include "game/core/LevelPersistData.h"
#include "game/turrets/LaserController.h"
#include "support/GameFixture.h"

namespace test {
namespace {

using game::OfferAdManager;
using Scheduled = OfferAdManager::Scheduled;

// Time moves only through Advance here, so each expected moment is the sum of the steps since the
// launch.
class OfferAdManagerTest : public GameFixture {
 protected:
  static OfferAdManager& Offers() { return *OfferAdManager::Instance(); }
  static game::GlobalPersistData& Global() { return game::GlobalPersistData::Instance(); }
  size_t Reviews() const {
    size_t n = 0;
    for (auto& e : game::EventLog::Last(static_cast<int>(game::EventLog::kMemoryCapacity)))
      n += e.value("kind", "") == "review_request";
    return n;
  }
  // Counts the raises of the offer channels while alive.
  struct Listener {
    int income = 0, autoClick = 0, special = 0, freeOn = 0, freeOff = 0;
    void Income() { ++income; }
    void AutoClick() { ++autoClick; }
    void Special() { ++special; }
    // One channel carries both the offer's appearance and its withdrawal; the flag picks the
    // counter.
    void Free(bool on) { ++(on ? freeOn : freeOff); }
    // Tests create the listener after the launch or relaunch, so its counts cover that run alone.
    Listener() {
      game::EventManager::OnIncomeOfferShow.Subscribe(this, &Listener::Income);
      game::EventManager::OnAutoClickOfferShow.Subscribe(this, &Listener::AutoClick);
      game::EventManager::OnSpecialTurretOfferShow.Subscribe(this, &Listener::Special);
      game::EventManager::OpenIncrementalOffer.Subscribe(this, &Listener::Free);
    }
    // The channels were given this object's address, so each of the four subscriptions has to be
    // undone before it goes.
    ~Listener() {
      game::EventManager::OnIncomeOfferShow.Unsubscribe(this, &Listener::Income);
      game::EventManager::OnAutoClickOfferShow.Unsubscribe(this, &Listener::AutoClick);
      game::EventManager::OnSpecialTurretOfferShow.Unsubscribe(this, &Listener::Special);
      game::EventManager::OpenIncrementalOffer.Unsubscribe(this, &Listener::Free);
    }
  };
};

// The first auto-click announcement of an install opens its pop-up, which holds the game still.
void DeclineAutoClickPopUp() {
  if (engine::Button* no = engine::UiRegistry::FindButton("popup_autoclick_no")) no->Click();
}

TEST_F(OfferAdManagerTest, AFreshInstallShowsEachOfferAtItsTimeAndAsksForAReviewOnce) {
  Launch();
  Listener heard;
  EXPECT_EQ(Global().SpecialTurretMoney, OfferAdManager::kSpecialTurretStartCost);
  EXPECT_NEAR(*Offers().SecondsUntil(Scheduled::RateUs), 90, 0.1);
  EXPECT_NEAR(*Offers().SecondsUntil(Scheduled::IncrementalOffer), 120, 0.1);

  // The stops add up to 89.9, 90.1, 119.9, 120.1, 130.1, 200.1 and 240.1 s. The review and the
  // free offer are thus pinned to within 0.2 s, while the other three are only shown to have come
  // by their stop.
  Advance(89.9);
  EXPECT_EQ(Reviews(), 0u);
  Advance(0.2);
  EXPECT_EQ(Reviews(), 1u);
  EXPECT_TRUE(Global().StoreReviewDone);
  // An empty result means that nothing is waiting under that name any more.
  EXPECT_FALSE(Offers().SecondsUntil(Scheduled::RateUs));

  Advance(29.8);
  EXPECT_EQ(heard.freeOn, 0);
  Advance(0.2);
  EXPECT_EQ(heard.freeOn, 1);
  EXPECT_TRUE(Offers().FreeOffersOn());
  Advance(10);
  EXPECT_EQ(heard.special, 1);
  EXPECT_TRUE(Global().IsSpecialTurretOfferShown);
  Advance(70);
  EXPECT_EQ(heard.autoClick, 1);
  // The pop-up has to be closed before the next step, or the held game would not reach the income
  // offer.
  DeclineAutoClickPopUp();
  Advance(40);
  EXPECT_EQ(heard.income, 1);
  EXPECT_TRUE(Global().IsIncomeOfferShown);
  // The free offer is not waiting either: its appearance does not schedule another one,
  // ResetFreeOffers does.
  for (Scheduled s : {Scheduled::RateUs, Scheduled::IncomeOffer, Scheduled::IncrementalOffer,
                      Scheduled::SpecialTurretOffer, Scheduled::AutoClickOffer})
    EXPECT_FALSE(Offers().SecondsUntil(s)) << OfferAdManager::ScheduledName(s);
}

TEST_F(OfferAdManagerTest, TheReviewAndTheIncomeOfferAreOncePerPlayerTheOthersEveryLoad) {
  Launch();
  // The two steps make 241 s, past the times of all five, so both once-per-player flags are set
  // before the relaunch.
  Advance(200.5);
  DeclineAutoClickPopUp();
  Advance(40.5);
  Relaunch();
  Listener heard;
  EXPECT_FALSE(Offers().SecondsUntil(Scheduled::IncomeOffer));
  Advance(241);
  // The first run asked at 90 s, so zero means both that the event memory started empty and that
  // the saved flag held back a second request.
  EXPECT_EQ(Reviews(), 0u);
  EXPECT_EQ(heard.income, 0);
  EXPECT_EQ(heard.autoClick, 1);
  EXPECT_EQ(heard.special, 1);
  EXPECT_EQ(heard.freeOn, 1);
}

TEST_F(OfferAdManagerTest, BadRemoteValuesFallBackToTheDefaultsAndMinusOneSwitchesTheSpecialOfferOff) {
  // Zero, negative numbers and nan each fall back to the default, but a start time of -1 is kept
  // as the off switch. The 12.5 is a sound value among them, showing that one bad entry does not
  // discard the rest.
  folder.Write("remote_config.json", R"({"Special_Turret_Offer_Use_Duration":"0",
    "Special_Turret_Offer_Start_Time":"-1", "Incremental_Offer_Display_Period":"-5",
    "Income_Offer_Use_Duration":"nan", "Rate_Us_Display_Time":"-2", "Special_Turret_Offer_Start_Cost":"0",
    "AutoClick_Offer_Use_Duration":"12.5"})");
  // The saved flag starts out true so that the check below can see the launch clear it when the
  // offer is switched off.
  folder.Write("Global Persist Data", R"({"IsSpecialTurretOfferShown":true})");
  // The capture has to exist before Launch, which is when the values are checked and the warning
  // is written.
  engine::LogCapture log;
  Launch();
  EXPECT_EQ(Offers().SpecialTurretOfferUseDuration, 15.f);
  EXPECT_EQ(game::LaserController::SpecialTurretUseDuration(), 15.f) << "the turrets are handed the checked value";
  EXPECT_EQ(Offers().IncrementalOfferDisplayPeriod, 15.f);
  EXPECT_EQ(Offers().IncomeOfferUseDuration, 30.f);
  EXPECT_EQ(Offers().RateUsDisplayTime, 90.f);
  EXPECT_EQ(Offers().AutoClickOfferUseDuration, 12.5f);
  EXPECT_EQ(Global().SpecialTurretMoney, OfferAdManager::kSpecialTurretStartCost);
  EXPECT_EQ(Offers().SpecialTurretOfferStartTime, -1.f);
  EXPECT_FALSE(Global().IsSpecialTurretOfferShown);
  EXPECT_FALSE(Offers().SecondsUntil(Scheduled::SpecialTurretOffer));
  EXPECT_TRUE(log.Contains("Special_Turret_Offer_Use_Duration = 0 is not a positive amount; using 15"));
}

TEST_F(OfferAdManagerTest, EachFinishedVideoWithdrawsTheFreeOfferAndTheFirstReturnIsNotCancelled) {
  folder.Write("remote_config.json", R"({"Incremental_Offer_Start_Time":"1"})");
  Launch();
  Listener heard;
  Advance(1.1);
  ASSERT_EQ(heard.freeOn, 1);
  // This reset at 1.1 s sets a return for 16.1 s, and the one at 6.1 s another for 21.1 s. The
  // checks at 16.0, 16.2 and 21.2 s then count 1, 2 and 3 appearances, so the second reset must
  // add a return and not replace the first.
  Offers().ResetFreeOffers();
  Advance(5);
  Offers().ResetFreeOffers();
  // Each reset announces the withdrawal, even the second, which comes while the offer is already
  // off.
  EXPECT_EQ(heard.freeOff, 2);
  Advance(9.9);
  EXPECT_EQ(heard.freeOn, 1);
  Advance(0.2);
  EXPECT_EQ(heard.freeOn, 2) << "back 15 s after the first video";
  Advance(5);
  EXPECT_EQ(heard.freeOn, 3);
}

TEST_F(OfferAdManagerTest, AMergeEarnsTheBonusTurretOfferFromTheStartLevelOn) {
  Launch();
  // The call both answers and records: level 1 returns false and leaves the flag alone, level 2
  // returns true and sets it.
  EXPECT_FALSE(Offers().ReachedBonusTurret(1));
  EXPECT_FALSE(game::LevelPersistData::Instance().IsBonusTurretPopUpShown);
  EXPECT_TRUE(Offers().ReachedBonusTurret(2));
  EXPECT_TRUE(game::LevelPersistData::Instance().IsBonusTurretPopUpShown);
}

TEST_F(OfferAdManagerTest, RewardedAndPopUpEventsCarryTheirIdsAndKinds) {
  Launch();
  // The two flags choose the event: a false first flag gives rw_tapped, true with true gives
  // rw_successful, and true with false gives rw_failed.
  OfferAdManager::LogRewardedAdEvent("rw_Income", false, false, game::RewardedTypes::Offer);
  OfferAdManager::LogRewardedAdEvent("rw_Income", true, true, game::RewardedTypes::Offer);
  OfferAdManager::LogRewardedAdEvent("rw_x", true, false, game::RewardedTypes::Popup);
  OfferAdManager::LogPopUpEvent("rw_AutoClick", true);
  OfferAdManager::LogPopUpEvent("rw_AutoClick", false);
  const auto tapped = Events("rw_tapped");
  ASSERT_EQ(tapped.size(), 1u);
  EXPECT_EQ(tapped[0]["params"]["eventName"], "rw_Income");
  EXPECT_EQ(tapped[0]["params"]["type"], "Offer");
  EXPECT_EQ(tapped[0]["level"], 1);
  EXPECT_EQ(Events("rw_successful").size(), 1u);
  ASSERT_EQ(Events("rw_failed").size(), 1u);
  EXPECT_EQ(Events("rw_failed")[0]["params"]["type"], "Popup");
  ASSERT_EQ(Events("popup_shown event").size(), 1u);
  // Pop-up events spell this key eventname and rewarded ones eventName; lookups are
  // case-sensitive, so the two are not interchangeable.
  EXPECT_EQ(Events("popup_shown event")[0]["params"]["eventname"], "rw_AutoClick");
  EXPECT_EQ(Events("popup_no_thanks").size(), 1u);
}

}  // namespace
}  // namespace test
