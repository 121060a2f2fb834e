/*
 * Carries a free upgrade from the tap to the saved reward. Display asks the rules and then
 * AdManager, whose callback passes a granted view to UseReward; that applies the upgrade and
 * commits the progress. Nothing is kept between the two steps except the action held by the
 * callback.
 */
#include "game/ui/FreeUpgradeHandlers.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/core/EventManager.h"
#include "game/core/ProgressSave.h"
#include "game/fleet/IncrementalManager.h"
#include "game/monetisation/AdManager.h"

namespace game {

// Null marks an action without a free twin, and Display stops on it. A new twin needs a case here,
// in ButtonName and in UseReward.
const char* FreeUpgradeHandlers::RewardedId(HudAction action) {
  switch (action) {
    case HudAction::Income: return "rw_freeIncrementalIncome";
    case HudAction::Merge: return "rw_freeIncrementalMerge";
    case HudAction::AddTurret: return "rw_freeIncrementalAddTurret";
    case HudAction::AddRoute: return "rw_freeIncrementalAddRoute";
    default: return nullptr;
  }
}

// The fallback is an empty string, not null, because Display builds a std::string from the result.
const char* FreeUpgradeHandlers::ButtonName(HudAction action) {
  switch (action) {
    case HudAction::Income: return "free_income";
    case HudAction::Merge: return "free_merge";
    case HudAction::AddTurret: return "free_add_turret";
    case HudAction::AddRoute: return "free_add_route";
    default: return "";
  }
}

bool FreeUpgradeHandlers::Display(HudAction action) {
  const char* id = RewardedId(action);
  if (!id) return false;
  if (auto refusal = UpgradeRules::WhyNotFree(action)) {
    engine::Log::Info(std::string("Free upgrade not offered (") + ButtonName(action) + "): " + *refusal);
    return false;
  }
  AdManager* ads = AdManager::Instance();
  if (!ads) {
    engine::Log::Warning("No ad manager: the free upgrade cannot show its video.");
    EventManager::OnAdIsNotReady.Raise();
    return false;
  }
  // The callback copies the action, since it may run after this call has returned. A view that was
  // not granted changes nothing.
  return ads->DisplayRewardedAd(
      id,
      [action](bool granted) {
        if (granted) UseReward(action);
      },
      RewardedTypes::Upgrade);
}

void FreeUpgradeHandlers::UseReward(HudAction action) {
  // Looked up now: the map is still the one the video was asked on (the game stood still).
  auto* upgrades = engine::SceneManager::Get().FindObjectOfType<IncrementalManager>();
  if (!upgrades) {
    engine::Log::Warning("A free upgrade was earned with no map to grant it on; it is dropped.");
    return;
  }
  switch (action) {
    case HudAction::Income: upgrades->IncreaseIncome(true); break;
    case HudAction::Merge: upgrades->Merge(true); break;
    case HudAction::AddTurret:
      for (int i = 0; i < UpgradeRules::kFreeTurrets; ++i) upgrades->IncreaseLaserCount(true);
      break;
    case HudAction::AddRoute: upgrades->AddRoute(true); break;
    // Leaves before the commit, as nothing was granted.
    default: return;
  }
  // The reward, the turrets and the counters reach the disk together, as a purchase does.
  ProgressSave::CommitCurrent();
}

}  // namespace game
