#include "game/monetisation/OfferAdManager.h"

#include "game/core/EventManager.h"
#include "game/core/GlobalPersistData.h"
#include "game/publisher/Orvix.h"
#include "game/publisher/Params.h"

namespace game {

void OfferAdManager::ResetFreeOffers() { EventManager::OpenIncrementalOffer.Raise(false); }

void OfferAdManager::LogRewardedAdEvent(const std::string& logId, bool completed, bool granted,
                                        RewardedTypes rewardedType) {
  Params bag = Params::New();
  bag.Set("eventName", logId).Set("type", std::string(RewardedTypeName(rewardedType)));
  const std::string name = std::string("rw_") + (!completed ? "tapped" : granted ? "successful" : "failed");
  Orvix::Event(name, GlobalPersistData::Instance().CurrentLevel, bag);
}

void OfferAdManager::LogPopUpEvent(const std::string& logId, bool isClaimed) {
  Params bag = Params::New();
  bag.Set("eventname", logId);
  Orvix::Event(isClaimed ? "popup_shown event" : "popup_no_thanks", GlobalPersistData::Instance().CurrentLevel, bag);
}

}  // namespace game
