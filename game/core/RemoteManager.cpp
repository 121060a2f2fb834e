#include "game/core/RemoteManager.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/platform/Log.h"
#include "engine/platform/PlatformProfile.h"
#include "engine/platform/Preferences.h"
#include "game/core/GlobalPersistData.h"
#include "game/publisher/RemoteConfig.h"

namespace game {

std::string RemoteManager::IncomeCostKey(int map) { return "Add_Income_StartCost" + std::to_string(map); }
std::string RemoteManager::MergeCostKey(int map) { return "Merge_StartCost" + std::to_string(map); }
std::string RemoteManager::RouteCostKey(int map) { return "Add_Route_StartCost" + std::to_string(map); }
std::string RemoteManager::TurretCostKey(int map) { return "Add_Turret_StartCost" + std::to_string(map); }

float RemoteManager::MapFactor(int map) {
  float k = RemoteConfig::GetInstance().GetFloat("NextLevel_IncrementalCost_Multiplier", 5);
  // A zero or negative base would give free or negative prices on later maps.
  if (!(k > 0)) {
    engine::Log::Warning("NextLevel_IncrementalCost_Multiplier must be above 0; using 5");
    k = 5;
  }
  const float m = std::pow(k, static_cast<float>(map - 1));
  return std::isfinite(m) ? m : std::numeric_limits<float>::max();
}

float RemoteManager::StoredOr(const std::string& key, float fallback) {
  return engine::Preferences::HasKey(key) ? engine::Preferences::GetFloat(key, fallback) : fallback;
}

void RemoteManager::Awake() {
  if (engine::PlatformProfile::IsMobile())
    DoRemoteEconomy();
  else
    DoEditorEconomy();
  MergeNeedRouteCount = RemoteConfig::GetInstance().GetBool("Merge_Need_Route_Count", true);
}

void RemoteManager::DoRemoteEconomy() {
  if (!engine::PlatformProfile::IsNetworkReachable()) {
    DoEditorEconomy();
    return;
  }
  RemoteConfig& rc = RemoteConfig::GetInstance();
  const int map = GlobalPersistData::Instance().CurrentLevel;
  const float m = MapFactor(map);
  IncomeUpgradeCost = StoredOr(IncomeCostKey(map), m * rc.GetFloat("Add_Income_StartCost", 0));
  MergeUpgradeCost = StoredOr(MergeCostKey(map), m * rc.GetFloat("Merge_StartCost", 0));
  RouteUpgradeCost = StoredOr(RouteCostKey(map), m * rc.GetFloat("Add_Route_StartCost", 0));
  LaserUpgradeCost = StoredOr(TurretCostKey(map), m * rc.GetFloat("Add_Turret_StartCost", 0));

  IncomeStartIncrementAmount = rc.GetFloat("Income_StartIncrementAmount", 0);
  MergeStartIncrementAmount = rc.GetFloat("Merge_StartIncrementAmount", 0);
  RouteStartIncrementAmount = rc.GetFloat("Route_StartIncrementAmount", 0);
  TurretStartIncrementAmount = rc.GetFloat("Turret_StartIncrementAmount", 0);
  NextMapMultiplier = rc.GetFloat("Next_Map_Multiplier", 0);
  Turret_IncrementAmount = rc.GetFloat("Turret_IncrementAmount", 0);
  Route_IncrementAmount = rc.GetFloat("Route_IncrementAmount", 0);
  Merge_IncrementAmount = rc.GetFloat("Merge_IncrementAmount", 0);
  Income_IncrementAmount = rc.GetFloat("Income_IncrementAmount", 0);

  NextMapCost = StoredOr("Next_MapCost", rc.GetFloat("Next_MapCost", 0));

  if (IncomeUpgradeCost != 0) return;
  DoEditorEconomy();
}

void RemoteManager::DoEditorEconomy() {
  const int map = GlobalPersistData::Instance().CurrentLevel;
  const float m = MapFactor(map);
  IncomeUpgradeCost = StoredOr(IncomeCostKey(map), m * 30);
  MergeUpgradeCost = StoredOr(MergeCostKey(map), m * 75);
  RouteUpgradeCost = StoredOr(RouteCostKey(map), m * 2500);
  LaserUpgradeCost = StoredOr(TurretCostKey(map), m * 25);

  TurretStartIncrementAmount = 20;
  RouteStartIncrementAmount = 7500;
  MergeStartIncrementAmount = 150;
  IncomeStartIncrementAmount = 50;
  Turret_IncrementAmount = 5;
  Route_IncrementAmount = 50000;
  Merge_IncrementAmount = 30;
  Income_IncrementAmount = 150;

  NextMapMultiplier = 25;
  NextMapCost = StoredOr("Next_MapCost", 8000000);
}

}  // namespace game
