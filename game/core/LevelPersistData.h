#pragma once
// One map's upgrades, saved in a file named by the map number ("1", "2", ...).
#include "game/core/PersistManager.h"

namespace game {

class LevelPersistData : public PersistManager<LevelPersistData> {
 public:
  float IncomeRate = 0;
  bool IsBonusTurretPopUpShouldShow = false;
  bool IsBonusTurretPopUpShown = false;
  int CurrentTowerColorIndex = 0;
  int MaxReachedTurretLevel = 1;
  int LastTurretIndexBonusTurret = 0;
  float LaserCount = 1;
  int LaserCountLevel = 1;
  int MaxLaserCountLevel = 6;
  float RouteCount = 0;
  int RouteLevel = 1;
  int MaxRouteLevel = 10;
  float MergeCount = 1;
  int MergeLevel = 1;
  float Income = 1;
  int IncomeLevel = 1;
  int MaxIncomeLevel = 200;

  // A running income boost's added factor. Kept out of the file (it is not visited), so a
  // save during the boost writes the base Income; it ends with the scene that runs the boost.
  float IncomeBoost = 0;
  // The factor every payment multiplies: Income plus a running boost.
  float BoostedIncome() const { return Income + IncomeBoost; }

  template <class V>
  void Visit(V& v) {
    v("IncomeRate", IncomeRate);
    v("IsBonusTurretPopUpShouldShow", IsBonusTurretPopUpShouldShow);
    v("IsBonusTurretPopUpShown", IsBonusTurretPopUpShown);
    v("CurrentTowerColorIndex", CurrentTowerColorIndex);
    v("MaxReachedTurretLevel", MaxReachedTurretLevel);
    v("LastTurretIndexBonusTurret", LastTurretIndexBonusTurret);
    v("LaserCount", LaserCount);
    v("LaserCountLevel", LaserCountLevel);
    v("MaxLaserCountLevel", MaxLaserCountLevel);
    v("RouteCount", RouteCount);
    v("RouteLevel", RouteLevel);
    v("MaxRouteLevel", MaxRouteLevel);
    v("MergeCount", MergeCount);
    v("MergeLevel", MergeLevel);
    v("Income", Income);
    v("IncomeLevel", IncomeLevel);
    v("MaxIncomeLevel", MaxIncomeLevel);
  }

  // The current map's record reset to initial values in memory (nothing is written).
  static void ClearInGame();
  // CurrentLevel - 1 / + 1 and that map's record loaded.
  static void LoadPreviousLevel();
  static void LoadNextLevel();
  // Deletes the global file and every level file up to MaxReachedLevel. Nothing in the game calls it.
  static void Clear();

 private:
  static void LoadLevelAfterStep(int step);
};

}  // namespace game
