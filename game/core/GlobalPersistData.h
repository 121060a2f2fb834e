#pragma once
// Progress across maps, saved as "Global Persist Data". Field order is the file's key order.
#include "game/core/PersistManager.h"

namespace game {

class GlobalPersistData : public PersistManager<GlobalPersistData> {
 public:
  int CurrentPlayerRank = 199;
  int CurrentLevel = 1;
  int MaxReachedLevel = 1;
  float CurrentMoney = 0;
  float TotalEarnMoney = 0;
  float TotalSpendMoney = 0;
  float TotalPlayTime = 0;
  int RankDownCounter = 0;
  int WatchingPlayerRank = 0;
  int LastLevelIndex = 2;
  bool IsTutoShown = false;
  bool StoreReviewDone = false;
  int TotalLeaderBoardClickCount = 0;
  bool IsSpecialTurretInCoolDown = false;
  bool IsAutoClickPopUpShown = false;
  bool IsIncomeOfferShown = false;
  bool IsSpecialTurretOfferShown = false;
  float SpecialTurretMoney = 0;
  int TotalRewardedCount = 0;
  int TotalInterCount = 0;
  int TotalSpendTime = 0;

  // The highest map of the game (it has no next-map button).
  static constexpr int kLastMap = 10;

  template <class V>
  void Visit(V& v) {
    v("CurrentPlayerRank", CurrentPlayerRank);
    v("CurrentLevel", CurrentLevel);
    v("MaxReachedLevel", MaxReachedLevel);
    v("CurrentMoney", CurrentMoney);
    v("TotalEarnMoney", TotalEarnMoney);
    v("TotalSpendMoney", TotalSpendMoney);
    v("TotalPlayTime", TotalPlayTime);
    v("RankDownCounter", RankDownCounter);
    v("WatchingPlayerRank", WatchingPlayerRank);
    v("LastLevelIndex", LastLevelIndex);
    v("IsTutoShown", IsTutoShown);
    v("StoreReviewDone", StoreReviewDone);
    v("TotalLeaderBoardClickCount", TotalLeaderBoardClickCount);
    v("IsSpecialTurretInCoolDown", IsSpecialTurretInCoolDown);
    v("IsAutoClickPopUpShown", IsAutoClickPopUpShown);
    v("IsIncomeOfferShown", IsIncomeOfferShown);
    v("IsSpecialTurretOfferShown", IsSpecialTurretOfferShown);
    v("SpecialTurretMoney", SpecialTurretMoney);
    v("TotalRewardedCount", TotalRewardedCount);
    v("TotalInterCount", TotalInterCount);
    v("TotalSpendTime", TotalSpendTime);
  }

  // Reads the file, then mends map numbers a hand-edited file may have broken.
  void OnInitialize() override;
};

}  // namespace game
