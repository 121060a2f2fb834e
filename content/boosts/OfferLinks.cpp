/*
 * Passes requests from the offer UI to the ad and offer managers. Three of the four calls look
 * their manager up afresh each time, so a scene without one still gets an answer: a failed video,
 * no reset, or the default times.
 */
#include "content/boosts/OfferLinks.h"

#include "game/core/EventManager.h"
#include "game/monetisation/AdManager.h"
#include "game/monetisation/OfferAdManager.h"

namespace content {

void OfferLinks::ShowVideo(const std::string& logId, std::function<void(bool)> callback) {
  if (game::AdManager* ads = game::AdManager::Registered()) {
    ads->DisplayRewardedAd(logId, std::move(callback), game::RewardedTypes::Offer);
    return;
  }
  game::EventManager::OnAdIsNotReady.Raise();
  // The callback was moved only in the branch that returned, so it is still intact here. It must
  // not be empty, and it runs before ShowVideo returns.
  callback(false);
}

void OfferLinks::LogPopUp(const std::string& logId, bool isClaimed) { game::OfferAdManager::LogPopUpEvent(logId, isClaimed); }

void OfferLinks::ResetFreeOffers() {
  if (game::OfferAdManager* offers = game::OfferAdManager::Instance()) offers->ResetFreeOffers();
}

game::OfferTimes OfferLinks::Times() {
  game::OfferTimes times;
  if (const game::OfferAdManager* offers = game::OfferAdManager::Instance()) {
    times.autoClickUseDuration = offers->AutoClickOfferUseDuration;
    times.incomeDisplayDuration = offers->IncomeOfferDisplayDuration;
    times.incomeDisplayPeriod = offers->IncomeOfferDisplayPeriod;
    times.incomeUseDuration = offers->IncomeOfferUseDuration;
    times.specialTurretDisplayPeriod = offers->SpecialTurretOfferDisplayPeriod;
    times.specialTurretUseDuration = offers->SpecialTurretOfferUseDuration;
  }
  return times;
}

}  // namespace content
