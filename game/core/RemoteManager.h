#pragma once
// The map's economy: the four upgrade prices, their growth, the next map's price and the
// merge route rule, gathered once when the map scene is created. Prices resume from the
// stored preferences; a map never visited starts from its map factor times the start price.
#include <optional>
#include <string>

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

  // Every price, stored or remote, is finite, above 0 and at most this; increments are
  // finite, from 0 to this.
  static constexpr float kPriceCap = 1e30f;
  static constexpr float kMultiplierCap = 1000.f;

 private:
  // Fills every field: remote values where remote is true and they are usable, built-in ones
  // otherwise; stored prices first either way.
  void Fill(bool remote);
  // The stored price under key when it is a usable price (a bad one is reported once).
  static std::optional<float> StoredPrice(const std::string& key);
  static float Price(const std::string& storedKey, const char* remoteKey, float builtIn, float m, bool remote);
  static float Increment(const char* remoteKey, float builtIn, bool remote);
};

}  // namespace game
