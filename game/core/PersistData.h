/*
 * Describes the old save as one flat record of values that now live in two: progress such as
 * CurrentMoney is in GlobalPersistData, upgrades such as LaserCount in LevelPersistData. A fresh
 * object holds the defaults, and Visit ties each field to its key in the file for the shared
 * reader and writer.
 */
#pragma once
// The single-file save of an earlier version ("Persist Brevant"), read once for conversion.
#include "game/core/PersistManager.h"

namespace game {

class PersistData : public PersistManager<PersistData> {
 public:
  // Pass this through PathFor to ReadFile to reach the old save: the inherited Instance() does not
  // use it, and takes the current map's number as the file name, as LevelPersistData does.
  static inline const std::string kFileName = "Persist Brevant";

  int WatchingPlayerRank = 0;
  int LastLevelIndex = 2;
  int CurrentPlayerRank = 199;
  int RankDownCounter = 0;
  float IncomeRate = 0;
  // Has no counterpart in the two current records; nor have LevelLoopStartIndex, GiftFillAmount
  // and the two HighScore fields.
  int CurrentLevelIndex = 2;
  bool IsBonusTurretPopUpShown = false;
  bool IsAutoClickPopUpShown = false;
  bool IsIncomeOfferShown = false;
  bool IsSpecialTurretOfferShown = false;
  float SpecialTurretMoney = 0;
  int CurrentLevel = 1;
  int LevelLoopStartIndex = 2;
  float CurrentMoney = 0;
  float TotalEarnMoney = 0;
  float TotalSpendMoney = 0;
  float GiftFillAmount = 0;
  float TotalPlayTime = 0;
  int CurrentTowerColorIndex = 0;
  bool IsTutoShown = false;
  bool StoreReviewDone = false;
  bool IsSpecialTurretInCoolDown = false;
  int TotalLeaderBoardClickCount = 0;
  int TotalRewardedCount = 0;
  int TotalInterCount = 0;
  int TotalSpendTime = 0;
  float LaserCount = 1;
  int LaserCountLevel = 1;
  int MaxLaserCountLevel = 6;
  float RouteCount = 0;
  int RouteLevel = 1;
  int MaxRouteLevel = 10;
  float MergeCount = 1;
  int MergeLevel = 1;
  // Starts at 0.5 here but at 1 in LevelPersistData, so the two defaults are not interchangeable.
  float Income = 0.5f;
  int IncomeLevel = 1;
  int MaxIncomeLevel = 200;
  float HighScore = 0;
  float HighScoreSignLastZPosition = 0;

  // The strings are the keys of files already on disk, so renaming one would lose that value. A
  // field must be listed here to be read, and IsRecord refuses a file that holds none of these
  // keys.
  template <class V>
  void Visit(V& v) {
    v("WatchingPlayerRank", WatchingPlayerRank);
    v("LastLevelIndex", LastLevelIndex);
    v("CurrentPlayerRank", CurrentPlayerRank);
    v("RankDownCounter", RankDownCounter);
    v("IncomeRate", IncomeRate);
    v("CurrentLevelIndex", CurrentLevelIndex);
    v("IsBonusTurretPopUpShown", IsBonusTurretPopUpShown);
    v("IsAutoClickPopUpShown", IsAutoClickPopUpShown);
    v("IsIncomeOfferShown", IsIncomeOfferShown);
    v("IsSpecialTurretOfferShown", IsSpecialTurretOfferShown);
    v("SpecialTurretMoney", SpecialTurretMoney);
    v("CurrentLevel", CurrentLevel);
    v("LevelLoopStartIndex", LevelLoopStartIndex);
    v("CurrentMoney", CurrentMoney);
    v("TotalEarnMoney", TotalEarnMoney);
    v("TotalSpendMoney", TotalSpendMoney);
    v("GiftFillAmount", GiftFillAmount);
    v("TotalPlayTime", TotalPlayTime);
    v("CurrentTowerColorIndex", CurrentTowerColorIndex);
    v("IsTutoShown", IsTutoShown);
    v("StoreReviewDone", StoreReviewDone);
    v("IsSpecialTurretInCoolDown", IsSpecialTurretInCoolDown);
    v("TotalLeaderBoardClickCount", TotalLeaderBoardClickCount);
    v("TotalRewardedCount", TotalRewardedCount);
    v("TotalInterCount", TotalInterCount);
    v("TotalSpendTime", TotalSpendTime);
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
    v("HighScore", HighScore);
    v("HighScoreSignLastZPosition", HighScoreSignLastZPosition);
  }
};

}  // namespace game
