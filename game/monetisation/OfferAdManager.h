#pragma once
// Decides when a map's rewarded offers first appear (income, auto-click, special turret, the
// free upgrade buttons), asks once in the player's life for a store review, holds the offer
// durations the boosts use, decides whether a merge earns the bonus-turret offer, and writes
// the rewarded and pop-up analytics events.
//
// One per map scene: the first appearances are delayed calls of game time counted from the
// scene's creation, so they restart on every map load, wait while the game stands still and
// end with the scene. Remote durations, periods and costs are checked (RemoteValueReader).
#include <array>
#include <optional>
#include <string>

#include "game/core/MonoSingleton.h"
#include "game/monetisation/RewardedTypes.h"

namespace game {

class OfferAdManager : public MonoSingleton<OfferAdManager> {
 public:
  using RewardedTypes = game::RewardedTypes;

  // The scheduled first appearances, in the order they are reported.
  enum class Scheduled { RateUs, IncomeOffer, IncrementalOffer, SpecialTurretOffer, AutoClickOffer };
  static constexpr int kScheduledCount = 5;
  static const char* ScheduledName(Scheduled which);  // "rateUs", "income", "freeUpgrades", ...

  float SpecialTurretOfferDisplayPeriod = 300;
  float SpecialTurretOfferStartTime = 130;
  float SpecialTurretOfferUseDuration = 15;
  float IncomeOfferDisplayPeriod = 30;
  float IncomeOfferDisplayDuration = 30;
  float IncomeOfferStartTime = 240;
  float IncomeOfferUseDuration = 30;
  float AutoClickOfferStartTime = 200;
  float AutoClickOfferUseDuration = 10;
  int ReachedBonusTurretOfferStartLevel = 2;
  float IncrementalOfferStartTime = 120;
  float IncrementalOfferDisplayPeriod = 15;
  float RateUsDisplayTime = 90;
  static constexpr float kSpecialTurretStartCost = 200;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  bool ReachedBonusTurret(int mergeLevel);
  // The free upgrade buttons go away, and come back IncrementalOfferDisplayPeriod later.
  void ResetFreeOffers();

  // "rw_tapped" (not completed), "rw_successful" (granted) or "rw_failed". Needs no instance,
  // so a video that outlives its scene is still reported.
  static void LogRewardedAdEvent(const std::string& logId, bool completed, bool granted, RewardedTypes rewardedType);
  // "popup_shown event" when isClaimed is true (the pop-up opens), else "popup_no_thanks".
  static void LogPopUpEvent(const std::string& logId, bool isClaimed);

  // Game seconds until a scheduled first appearance; nothing once it fired or when it is off.
  std::optional<double> SecondsUntil(Scheduled which) const;
  // The free upgrade offer as last raised on OpenIncrementalOffer.
  bool FreeOffersOn() const { return _freeOffersOn; }

 private:
  void ReadRemoteValues();
  void ScheduleOffers();
  void Schedule(Scheduled which, float delay, void (OfferAdManager::*action)());
  void ShowStoreReview();
  void ShowIncomeOffer();
  void ReadyIncrementalOffer();
  void ShowSpecialTurretOffer();
  void ShowAutoClickOffer();
  static void RunReviewRequest();

  bool didReadyToShowIncrementalOffer = false;
  bool _freeOffersOn = false;
  std::array<std::optional<double>, kScheduledCount> _dueAt{};  // game time of each first appearance
};

}  // namespace game
