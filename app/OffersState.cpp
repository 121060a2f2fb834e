/*
 * Builds a JSON object with one entry per scheduled offer plus two flags, read from the offer
 * manager and the persistent data.
 */
#include "app/OffersState.h"

#include "game/core/GlobalPersistData.h"
#include "game/monetisation/OfferAdManager.h"

namespace app {

nlohmann::ordered_json OffersState::Build() {
  using game::OfferAdManager;
  const OfferAdManager* offers = OfferAdManager::Instance();
  nlohmann::ordered_json s;
  for (int i = 0; i < OfferAdManager::kScheduledCount; ++i) {
    const auto which = static_cast<OfferAdManager::Scheduled>(i);
    // Without a manager the key is still written, with null, so readers find the same keys in both
    // cases.
    const auto left = offers ? offers->SecondsUntil(which) : std::nullopt;
    s[OfferAdManager::ScheduledName(which)] = left ? nlohmann::ordered_json(*left) : nlohmann::ordered_json();
  }
  s["freeOffers"] = offers && offers->FreeOffersOn();
  s["storeReviewDone"] = game::GlobalPersistData::Instance().StoreReviewDone;
  return s;
}

}  // namespace app
