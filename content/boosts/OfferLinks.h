#pragma once
// What the boost panel and the pop-ups get from the floor above them: the rewarded video, the
// pop-up report, the free-offer reset and the offer times of the scene's scheduler.
#include <functional>
#include <string>

#include "game/boosts/OfferTimes.h"

namespace content {

class OfferLinks {
 public:
  // A rewarded video of kind Offer; false at once (with the notice) when there is no ad manager.
  static void ShowVideo(const std::string& logId, std::function<void(bool)> callback);
  static void LogPopUp(const std::string& logId, bool isClaimed);
  static void ResetFreeOffers();
  // The scheduler's times, or the defaults when the scene has none.
  static game::OfferTimes Times();
};

}  // namespace content
