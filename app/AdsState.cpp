/*
 * Gathers the rewarded-video state into one JSON object, from the client, held by reference, and
 * the manager, which may be null.
 */
#include "app/AdsState.h"

#include "game/core/GlobalPersistData.h"
#include "game/monetisation/AdManager.h"
#include "game/publisher/RewardedAdClient.h"

namespace app {

nlohmann::ordered_json AdsState::Build() {
  const game::RewardedAdClient& client = game::RewardedAdClient::Instance();
  const game::AdManager* ads = game::AdManager::Instance();
  // True only with a non-null manager, so the id and type below can dereference ads without
  // another check.
  const bool inProgress = ads && ads->IsInProgress();
  nlohmann::ordered_json s;
  s["mode"] = game::AdModeName(client.Mode());
  // A request in progress makes this false even when the client has a video.
  s["ready"] = ads && game::AdManager::didInitialize() && !inProgress && client.isRewardedVideoAvailable();
  s["showing"] = client.IsShowing();
  s["secondsLeft"] = client.SecondsLeft();
  s["rewardedId"] = inProgress ? nlohmann::ordered_json(ads->CurrentRewardedId()) : nlohmann::ordered_json();
  s["rewardedType"] =
      inProgress ? nlohmann::ordered_json(game::RewardedTypeName(ads->lastRewardedType)) : nlohmann::ordered_json();
  s["totalRewarded"] = game::GlobalPersistData::Instance().TotalRewardedCount;
  return s;
}

}  // namespace app
