#pragma once
// Decides when a map's rewarded offers first appear (income, auto-click, special turret, the
// free upgrade buttons), asks once in the player's life for a store review, holds the offer
// durations the boosts use, and writes the rewarded and pop-up analytics events.
// One per map scene; its delayed calls end with the scene.
#include <string>

#include "game/core/MonoSingleton.h"
#include "game/monetisation/RewardedTypes.h"

namespace game {

class OfferAdManager : public MonoSingleton<OfferAdManager> {
 public:
  using RewardedTypes = game::RewardedTypes;

  // The free upgrade buttons go away for a while (a video was watched to its end).
  void ResetFreeOffers();

  // "rw_tapped" (not completed), "rw_successful" (granted) or "rw_failed".
  static void LogRewardedAdEvent(const std::string& logId, bool completed, bool granted, RewardedTypes rewardedType);
  // "popup_shown event" when claimed is true (the pop-up opens), else "popup_no_thanks".
  static void LogPopUpEvent(const std::string& logId, bool isClaimed);
};

}  // namespace game
