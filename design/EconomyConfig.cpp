#include "design/EconomyConfig.h"

#include <string>

#include "game/core/RemoteManager.h"
#include "game/fleet/LevelManager.h"
#include "game/publisher/RemoteConfig.h"

namespace design {

namespace {
// One reader for the process: a component may only be destroyed inside an engine, and the
// model runs without one. Awake fills every field afresh at each read.
game::RemoteManager& Reader() {
  static game::RemoteManager& reader = *new game::RemoteManager();
  return reader;
}
}  // namespace

EconomyConfig EconomyConfig::Read() {
  EconomyConfig config;
  game::RemoteManager& remote = Reader();
  game::GlobalPersistData& global = game::GlobalPersistData::Instance();
  const int playing = global.CurrentLevel;
  for (int map = 1; map <= kLastMap; ++map) {
    // RemoteManager reads the map from the global record, as at a scene start on that map.
    global.CurrentLevel = map;
    remote.Awake();
    MapEconomy e;
    e.startPrice = {remote.LaserUpgradeCost, remote.RouteUpgradeCost, remote.MergeUpgradeCost,
                    remote.IncomeUpgradeCost};
    e.startIncrement = {remote.TurretStartIncrementAmount, remote.RouteStartIncrementAmount,
                        remote.MergeStartIncrementAmount, remote.IncomeStartIncrementAmount};
    e.stepIncrement = {remote.Turret_IncrementAmount, remote.Route_IncrementAmount, remote.Merge_IncrementAmount,
                       remote.Income_IncrementAmount};
    e.costFactor = map == 1 ? 1.f : game::RemoteManager::MapFactor(map);
    e.nextMapMultiplier = remote.NextMapMultiplier;
    e.nextMapCost = remote.NextMapCost;
    e.mergeNeedsRoutes = remote.MergeNeedRouteCount;
    // The same remote keys LevelManager reads for its route rule, one per turret level.
    e.routeLevelToMergeInto.assign(game::LevelManager::kMaxMergeLevel + 1, 0);
    for (int n = 1; n <= game::LevelManager::kMaxMergeLevel; ++n)
      e.routeLevelToMergeInto[static_cast<size_t>(n)] =
          game::RemoteConfig::GetInstance().GetInt("Level" + std::to_string(n) + "Turret_RouteCount", n);
    config._maps.push_back(e);
  }
  global.CurrentLevel = playing;
  return config;
}

}  // namespace design
