#pragma once
// Applies the four upgrades of the current map: Add Turret, Add Route, Merge and Income,
// each bought (price taken, grown and stored for the next start of the map) or granted free
// after a rewarded video. Prices live in RemoteManager; counters and caps in the level record.
// The caller decides whether an upgrade is on offer (UpgradeRules); only Add Turret tests its
// cap again here.
#include "engine/scene/Component.h"

namespace game {

class IncrementalManager : public engine::Component {
 public:
  static constexpr float kIncomeStep = 0.01f;  // income factor per Income upgrade (times the map factor when paid)
  static constexpr int kTurretsPerRoute = 6;   // a route makes room for this many more turrets

  void Awake() override;

  void IncreaseLaserCount(bool isFree);
  void AddRoute(bool isFree);
  void Merge(bool isFree);
  void IncreaseIncome(bool isFree);

  // Takes the price through the Wallet (which reports it under source), and a medium
  // haptic. No balance test.
  void Purchase(float currentCost, const char* source);
  // One more level: counters up, OnIncrementalUpgrade, level record saved.
  void Upgrade(float& incremental, float incrementAmount, int& currentLevel);

  // The map factor of price growth: 1 on map 1, k^(map - 1) after.
  float nextLevelCostMultiplier() const { return _nextLevelCostMultiplier; }

  // price + increase, kept within 0 .. the largest float; a result that is not a number
  // keeps the old price.
  static float GrownPrice(float price, float increase);

 private:
  float _nextLevelCostMultiplier = 1;
};

}  // namespace game
