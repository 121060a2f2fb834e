#pragma once
// The map's economy: the four upgrade prices, their growth, the next map's price and the
// merge route rule, gathered once when the map scene is created. Prices resume from the
// stored preferences; a map never visited starts from its map factor times the start price.
#include "game/core/MonoSingleton.h"

namespace game {

class RemoteManager : public MonoSingleton<RemoteManager> {
 public:
  float TurretStartIncrementAmount = 0;
  float RouteStartIncrementAmount = 0;
  float MergeStartIncrementAmount = 0;
  float IncomeStartIncrementAmount = 0;
  float Turret_IncrementAmount = 0;
  float Route_IncrementAmount = 0;
  float Merge_IncrementAmount = 0;
  float Income_IncrementAmount = 0;
  float LaserUpgradeCost = 0;
  float RouteUpgradeCost = 0;
  float MergeUpgradeCost = 0;
  float IncomeUpgradeCost = 0;
  float NextMapCost = 0;
  float NextMapMultiplier = 0;
  bool MergeNeedRouteCount = true;

  void Awake() override;
  void DoRemoteEconomy();
  void DoEditorEconomy();

  // "Add_Income_StartCost" + map and the three others.
  static std::string IncomeCostKey(int map);
  static std::string MergeCostKey(int map);
  static std::string RouteCostKey(int map);
  static std::string TurretCostKey(int map);
  // k^(map - 1), k from remote configuration (default 5).
  static float MapFactor(int map);

 private:
  static float StoredOr(const std::string& key, float fallback);
};

}  // namespace game
