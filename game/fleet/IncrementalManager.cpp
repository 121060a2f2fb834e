/*
 * Carries out the four upgrades on the level record and on the prices in RemoteManager. A paid
 * upgrade goes through Purchase, grows its price with GrownPrice, queues that price and then calls
 * Upgrade, which raises the counters, tells listeners and commits the save. A free one applies its
 * effect and raises its events, but takes no money, leaves the price alone and commits nothing
 * itself. Awake fixes the map factor used by price growth and by the paid income step.
 */
#include "game/fleet/IncrementalManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/platform/Haptics.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "game/core/EventManager.h"
#include "game/core/GlobalPersistData.h"
#include "game/core/LevelPersistData.h"
#include "game/core/ProgressSave.h"
#include "game/core/RemoteManager.h"
#include "game/core/Wallet.h"
#include "game/fleet/LevelManager.h"
#include "game/publisher/Orvix.h"
#include "game/publisher/Params.h"

namespace game {

void IncrementalManager::Awake() {
  const int map = GlobalPersistData::Instance().CurrentLevel;
  if (map == 1) {
    _nextLevelCostMultiplier = 1.f;
    return;
  }
  _nextLevelCostMultiplier = RemoteManager::MapFactor(map);  // mends an unusable remote base itself
}

float IncrementalManager::GrownPrice(float price, float increase) {
  const float grown = price + increase;
  if (std::isnan(grown)) {
    engine::Log::Warning("Price growth gave no number; the price stays " + std::to_string(price));
    return std::isnan(price) ? 0.f : price;
  }
  // The upper limit is kPriceCap, the same one StoredPrice tests: 9e29 + 5e29 is stored as 1e30
  // and can still be read back at the next start.
  return std::clamp(grown, 0.f, RemoteManager::kPriceCap);  // a stored price past the cap would read as junk
}

void IncrementalManager::Purchase(float currentCost, const char* source) {
  Wallet::Spend(currentCost, source);
  engine::Haptics::Play(engine::HapticType::Medium);
}

void IncrementalManager::Upgrade(float& incremental, float incrementAmount, int& currentLevel) {
  // Both counters change before the event and the commit, so listeners and the saved record see
  // the new level.
  currentLevel += 1;
  incremental += incrementAmount;
  EventManager::OnIncrementalUpgrade.Raise();
  // Money, counters, the new price and the turrets reach the disk together.
  ProgressSave::CommitCurrent();
}

void IncrementalManager::IncreaseLaserCount(bool isFree) {
  LevelPersistData& level = LevelPersistData::Instance();
  LevelManager* levels = LevelManager::Instance();
  RemoteManager* remote = RemoteManager::Instance();
  if (!levels || !remote) return;
  if (isFree) {
    levels->CheckSpawnLaser();
    // LaserCountLevel stays as it is, so free turrets do not make the growth of the paid price
    // steeper.
    level.LaserCount += 1;
    EventManager::OnIncrementalUpgrade.Raise();
    return;
  }
  if (!(level.LaserCount < level.MaxLaserCountLevel)) return;  // at the cap nothing happens at all
  const int map = GlobalPersistData::Instance().CurrentLevel;
  // Has to precede Upgrade, whose commit asks the roster for its turrets and saves the raised
  // LaserCount with them.
  levels->CheckSpawnLaser();
  Orvix::Event("AddTurret", map, Params::New().Set("addTurretCount", level.LaserCountLevel));
  Purchase(remote->LaserUpgradeCost, "Add_Turret");
  // Growth uses the level before this purchase, as Upgrade raises it later. With built-in values
  // on map 1, a price of 25 at level 1 grows by 20 to 45, and at level 2 by 25 to 70.
  remote->LaserUpgradeCost = GrownPrice(
      remote->LaserUpgradeCost,
      (remote->TurretStartIncrementAmount + remote->Turret_IncrementAmount * static_cast<float>(level.LaserCountLevel - 1)) *
          _nextLevelCostMultiplier);
  // Queued before Upgrade so that its commit takes the price along; queued afterwards, it would
  // wait for the next save and a crash could bring back the old price.
  ProgressSave::QueueFloat(RemoteManager::TurretCostKey(map), remote->LaserUpgradeCost);
  Upgrade(level.LaserCount, 1, level.LaserCountLevel);
}

void IncrementalManager::AddRoute(bool isFree) {
  LevelPersistData& level = LevelPersistData::Instance();
  RemoteManager* remote = RemoteManager::Instance();
  if (!remote) return;
  if (isFree) {
    level.RouteCount += 1;
    // A free route raises RouteLevel too, so the next paid route adds one more
    // Route_IncrementAmount step to the price growth.
    level.RouteLevel += 1;
    EventManager::OnAddRoute.Raise();
    level.MaxLaserCountLevel += kTurretsPerRoute;
    EventManager::OnIncrementalUpgrade.Raise();
    return;
  }
  const int map = GlobalPersistData::Instance().CurrentLevel;
  // The larger turret cap is set before Upgrade commits, so the route and the room it makes are
  // saved together.
  level.MaxLaserCountLevel += kTurretsPerRoute;
  Purchase(remote->RouteUpgradeCost, "Add_Route");
  remote->RouteUpgradeCost = GrownPrice(
      remote->RouteUpgradeCost,
      _nextLevelCostMultiplier *
          (remote->RouteStartIncrementAmount + remote->Route_IncrementAmount * static_cast<float>(level.RouteLevel - 1)));
  EventManager::OnPlayerRankUp.Raise(1);
  ProgressSave::QueueFloat(RemoteManager::RouteCostKey(map), remote->RouteUpgradeCost);
  Upgrade(level.RouteCount, 1, level.RouteLevel);
  // Sent after Upgrade, so routeCount already includes this route.
  Orvix::Event("AddRoute", map, Params::New().Set("routeCount", level.RouteLevel));
  EventManager::OnAddRoute.Raise();
}

void IncrementalManager::Merge(bool isFree) {
  LevelManager* levels = LevelManager::Instance();
  RemoteManager* remote = RemoteManager::Instance();
  if (!levels || !remote) return;
  // Started before the commit in Upgrade, so the roster can answer with the merge counted as done.
  levels->MergeLasers();
  // MergeCount and MergeLevel stay unchanged here, so a free merge has no effect on later price
  // growth.
  if (isFree) {
    EventManager::OnIncrementalUpgrade.Raise();
    return;
  }
  LevelPersistData& level = LevelPersistData::Instance();
  const int map = GlobalPersistData::Instance().CurrentLevel;
  Purchase(remote->MergeUpgradeCost, "Merge");
  EventManager::OnPlayerRankUp.Raise(1);
  remote->MergeUpgradeCost = GrownPrice(
      remote->MergeUpgradeCost,
      _nextLevelCostMultiplier *
          (remote->MergeStartIncrementAmount + remote->Merge_IncrementAmount * static_cast<float>(level.MergeLevel - 1)));
  ProgressSave::QueueFloat(RemoteManager::MergeCostKey(map), remote->MergeUpgradeCost);
  Upgrade(level.MergeCount, 1, level.MergeLevel);
}

void IncrementalManager::IncreaseIncome(bool isFree) {
  LevelPersistData& level = LevelPersistData::Instance();
  RemoteManager* remote = RemoteManager::Instance();
  if (!remote) return;
  if (isFree) {
    level.Income += kIncomeStep;  // the same on every map
    EventManager::OnIncrementalUpgrade.Raise();
    return;
  }
  const int map = GlobalPersistData::Instance().CurrentLevel;
  Orvix::Event("Income", map, Params::New().Set("incomeCount", level.IncomeLevel));
  Purchase(remote->IncomeUpgradeCost, "Add_Income");
  remote->IncomeUpgradeCost = GrownPrice(
      remote->IncomeUpgradeCost,
      (remote->IncomeStartIncrementAmount + remote->Income_IncrementAmount * static_cast<float>(level.IncomeLevel - 1)) *
          _nextLevelCostMultiplier);
  ProgressSave::QueueFloat(RemoteManager::IncomeCostKey(map), remote->IncomeUpgradeCost);
  // The paid step is scaled by the map: with the default base of 5 it adds 0.01 on map 1 and 0.05
  // on map 2.
  Upgrade(level.Income, _nextLevelCostMultiplier * kIncomeStep, level.IncomeLevel);
}

}  // namespace game
