/*
 * Reads the offer timings from remote configuration when the scene starts, then runs one delayed
 * call for each offer that is due to appear. When a call fires it empties its slot in _dueAt and
 * runs its action, which mostly raises an event for the rest of the game. The free upgrade offer
 * takes one more step: its action sets a flag, and Update turns that flag into the event. "Already
 * shown" and "already asked" marks live in the global and level data, outside this component.
 */
#include "game/monetisation/OfferAdManager.h"

#include "engine/time/Time.h"
#include "game/core/Brevant.h"
#include "game/core/EventManager.h"
#include "game/core/GlobalPersistData.h"
#include "game/core/LevelPersistData.h"
#include "game/core/RemoteValueReader.h"
#include "game/fleet/LevelManager.h"
#include "game/publisher/InAppReview.h"
#include "game/publisher/Orvix.h"
#include "game/publisher/Params.h"
#include "game/publisher/RemoteConfig.h"
#include "game/turrets/LaserController.h"

namespace game {

const char* OfferAdManager::ScheduledName(Scheduled which) {
  switch (which) {
    case Scheduled::RateUs: return "rateUs";
    case Scheduled::IncomeOffer: return "income";
    case Scheduled::IncrementalOffer: return "freeUpgrades";
    case Scheduled::SpecialTurretOffer: return "specialTurret";
    case Scheduled::AutoClickOffer: return "autoClick";
  }
  // Reached only by a value outside the enum.
  return "";
}

void OfferAdManager::Awake() {
  // Has to run first: the cost, the turret duration and the schedule below depend on remote
  // configuration or on the fields filled here.
  ReadRemoteValues();
  GlobalPersistData& global = GlobalPersistData::Instance();
  // Zero stands for a cost that was never set. Any other stored value is kept, so the remote start
  // cost does not overwrite it.
  if (global.SpecialTurretMoney == 0)
    global.SpecialTurretMoney = RemoteValueReader::Positive("Special_Turret_Offer_Start_Cost", kSpecialTurretStartCost);
  // The turrets stand below this layer: they are handed the duration, not sent to look it up.
  LaserController::SetSpecialTurretUseDuration(SpecialTurretOfferUseDuration);
  ScheduleOffers();
}

void OfferAdManager::OnEnable() {
  // Without a LevelManager in the scene no callback is installed.
  if (LevelManager* levels = LevelManager::Instance()) {
    // The callback holds a Ref instead of a bare this and tests it on each call, so once this
    // component is gone the answer is false.
    engine::Ref<OfferAdManager> self = RefTo(this);
    levels->SetBonusTurretOffer([self](int level) {
      OfferAdManager* offers = self.Get();
      return offers && offers->ReachedBonusTurret(level);
    });
  }
}

void OfferAdManager::OnDisable() {
  // Removes the callback installed by OnEnable, so a disabled manager is no longer asked about
  // merges.
  if (LevelManager* levels = LevelManager::Instance()) levels->SetBonusTurretOffer(nullptr);
}

void OfferAdManager::ReadRemoteValues() {
  using R = RemoteValueReader;
  SpecialTurretOfferDisplayPeriod = R::Positive("Special_Turret_Offer_Display_Period", 300);
  SpecialTurretOfferStartTime = R::StartTime("Special_Turret_Offer_Start_Time", 130, true);
  SpecialTurretOfferUseDuration = R::Positive("Special_Turret_Offer_Use_Duration", 15);
  IncomeOfferDisplayPeriod = R::Positive("Income_Offer_Display_Period", 30);
  IncomeOfferDisplayDuration = R::Positive("Income_Offer_Display_Duration", 30);
  IncomeOfferStartTime = R::StartTime("Income_Offer_Start_Time", 240);
  IncomeOfferUseDuration = R::Positive("Income_Offer_Use_Duration", 30);
  AutoClickOfferStartTime = R::StartTime("Auto_Click_Offer_Start_Time", 200);
  AutoClickOfferUseDuration = R::Positive("AutoClick_Offer_Use_Duration", 10);
  ReachedBonusTurretOfferStartLevel = RemoteConfig::GetInstance().GetInt("Reached_Bonus_Turret_Offer_Start_Level", 2);
  IncrementalOfferStartTime = R::StartTime("Incremental_Offer_Start_Time", 120);
  IncrementalOfferDisplayPeriod = R::Positive("Incremental_Offer_Display_Period", 15);
  RateUsDisplayTime = R::StartTime("Rate_Us_Display_Time", 90);
}

void OfferAdManager::ScheduleOffers() {
  GlobalPersistData& global = GlobalPersistData::Instance();
  Schedule(Scheduled::RateUs, RateUsDisplayTime, &OfferAdManager::ShowStoreReview);
  // Once the income offer has been shown, its slot stays empty and SecondsUntil returns nothing
  // for it.
  if (!global.IsIncomeOfferShown) Schedule(Scheduled::IncomeOffer, IncomeOfferStartTime, &OfferAdManager::ShowIncomeOffer);
  Schedule(Scheduled::IncrementalOffer, IncrementalOfferStartTime, &OfferAdManager::ReadyIncrementalOffer);
  // kNever turns this offer off: nothing is scheduled, and the shown flag is cleared because it
  // sits in the global data and could still be true from earlier.
  if (SpecialTurretOfferStartTime != RemoteValueReader::kNever)
    Schedule(Scheduled::SpecialTurretOffer, SpecialTurretOfferStartTime, &OfferAdManager::ShowSpecialTurretOffer);
  else
    global.IsSpecialTurretOfferShown = false;
  Schedule(Scheduled::AutoClickOffer, AutoClickOfferStartTime, &OfferAdManager::ShowAutoClickOffer);
}

// The due time is stored only for SecondsUntil; the wait itself runs in Brevant. Scheduled at game
// time 10 with a delay of 90, the slot holds 100, and at time 40 SecondsUntil returns 60.
void OfferAdManager::Schedule(Scheduled which, float delay, void (OfferAdManager::*action)()) {
  const auto slot = static_cast<size_t>(which);
  _dueAt[slot] = engine::Time::timeAsDouble() + delay;
  Brevant::WaitAndAction(*this, delay, [this, slot, action] {
    // Emptied before the action runs, so code reached from the action already sees this appearance
    // as fired.
    _dueAt[slot].reset();
    (this->*action)();
  });
}

// Turns the flag set by ReadyIncrementalOffer into a single event. The flag is lowered first, and
// several settings of it between two updates still raise the event once.
void OfferAdManager::Update() {
  if (!didReadyToShowIncrementalOffer) return;
  didReadyToShowIncrementalOffer = false;
  _freeOffersOn = true;
  EventManager::OpenIncrementalOffer.Raise(true);
}

void OfferAdManager::ShowStoreReview() {
  GlobalPersistData& global = GlobalPersistData::Instance();
  if (global.StoreReviewDone) return;
  // Marked and saved before the request goes out, so a crash during the store's flow cannot lead
  // to a second request.
  global.StoreReviewDone = true;
  global.Save();  // once in the player's life, even if the app dies before the next save
  RunReviewRequest();
}

void OfferAdManager::RunReviewRequest() {
  // The store's flow: ask for a review flow, and launch it when the answer carries no error.
  // The outcome is reported nowhere; the done flag above keeps it from repeating.
  InAppReview::RequestReview();
}

void OfferAdManager::ShowIncomeOffer() {
  GlobalPersistData& global = GlobalPersistData::Instance();
  // ScheduleOffers reads this flag, so after the save the income offer's first appearance is not
  // scheduled again on later maps.
  global.IsIncomeOfferShown = true;
  global.Save();
  EventManager::OnIncomeOfferShow.Raise();
}

void OfferAdManager::ReadyIncrementalOffer() { didReadyToShowIncrementalOffer = true; }

void OfferAdManager::ShowSpecialTurretOffer() {
  GlobalPersistData::Instance().IsSpecialTurretOfferShown = true;
  EventManager::OnSpecialTurretOfferShow.Raise();
}

void OfferAdManager::ShowAutoClickOffer() { EventManager::OnAutoClickOfferShow.Raise(); }

// Hides the buttons at once and brings them back through the same flag and Update as the first
// appearance, by default 15 game seconds later. _freeOffersOn changes before the event, so
// listeners that ask FreeOffersOn get the value they were just told.
void OfferAdManager::ResetFreeOffers() {
  _freeOffersOn = false;
  EventManager::OpenIncrementalOffer.Raise(false);
  // Not cancelled by a later reset: each video starts its own return.
  Brevant::WaitAndAction(*this, IncrementalOfferDisplayPeriod, [this] { ReadyIncrementalOffer(); });
}

// Answering yes also marks the pop-up as shown, so call this only when the offer will really
// follow. The flag is not read here: with the default start level of 2, a merge to level 1 is
// refused and every merge to level 2 or above is accepted.
bool OfferAdManager::ReachedBonusTurret(int mergeLevel) {
  if (mergeLevel < ReachedBonusTurretOfferStartLevel) return false;
  LevelPersistData::Instance().IsBonusTurretPopUpShown = true;
  return true;
}

std::optional<double> OfferAdManager::SecondsUntil(Scheduled which) const {
  const auto& due = _dueAt[static_cast<size_t>(which)];
  if (!due) return std::nullopt;
  // The delayed call may run slightly after its due time; a slot due at 100 and read at 100.02
  // gives 0, not a negative wait.
  return std::max(0.0, *due - engine::Time::timeAsDouble());
}

void OfferAdManager::LogRewardedAdEvent(const std::string& logId, bool completed, bool granted,
                                        RewardedTypes rewardedType) {
  Params bag = Params::New();
  bag.Set("eventName", logId).Set("type", std::string(RewardedTypeName(rewardedType)));
  // completed is tested first, so granted has no effect on a request that is only tapped.
  const std::string name = std::string("rw_") + (!completed ? "tapped" : granted ? "successful" : "failed");
  Orvix::Event(name, GlobalPersistData::Instance().CurrentLevel, bag);
}

void OfferAdManager::LogPopUpEvent(const std::string& logId, bool isClaimed) {
  Params bag = Params::New();
  bag.Set("eventname", logId);
  Orvix::Event(isClaimed ? "popup_shown event" : "popup_no_thanks", GlobalPersistData::Instance().CurrentLevel, bag);
}

}  // namespace game
