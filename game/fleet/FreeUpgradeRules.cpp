/*
 * Answers whether a free upgrade can be granted now, from the level record and the merge state,
 * without changing either. The free paths of IncrementalManager test no caps, so the limits on
 * turrets, routes and income are held here.
 */
#include "game/fleet/FreeUpgradeRules.h"

#include "engine/scene/SceneManager.h"
#include "game/core/LevelPersistData.h"
#include "game/core/RemoteManager.h"
#include "game/fleet/IncrementalManager.h"
#include "game/fleet/LevelManager.h"

namespace game {

std::optional<std::string> FreeUpgradeRules::WhyNot(HudAction action) {
  LevelManager* levels = LevelManager::Instance();
  if (!levels || !RemoteManager::Instance() || !engine::SceneManager::Get().FindObjectOfType<IncrementalManager>())
    return "no map is being played";
  const LevelPersistData& level = LevelPersistData::Instance();
  switch (action) {
    case HudAction::AddTurret:
      // The free path adds one turret per call, so room for both is needed up front: with a cap of
      // 6, a count of 4 passes and 5 is refused.
      if (level.LaserCount > level.MaxLaserCountLevel - kFreeTurrets) return "MAX TURRET: no room for two more turrets";
      return std::nullopt;
    case HudAction::AddRoute:
      if (level.RouteCount >= level.MaxRouteLevel) return "MAX ROUTE";
      return std::nullopt;
    case HudAction::Income:
      if (level.IncomeLevel >= level.MaxIncomeLevel) return "MAX INCOME";
      return std::nullopt;
    case HudAction::Merge:
      // Tested before the button state, so a running merge is given as the reason rather than
      // missing routes or turrets.
      if (levels->isMerging()) return "a merge is running";
      if (!levels->ShouldMergeButtonActive)
        return levels->IsRouteLock ? "Route Needed: the merge needs more routes" : "no three turrets of one level to merge";
      return std::nullopt;
    case HudAction::NextMap:
    case HudAction::PreviousMap: return "no free offer for this action";
  }
  return "unknown action";
}

}  // namespace game
