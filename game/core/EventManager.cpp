#include "game/core/EventManager.h"

namespace game {

void EventManager::ClearAll() {
  OnGameWin.Clear();
  OnGameLose.Clear();
  OnGameStart.Clear();
  OnAddRoute.Clear();
  OnCollectable.Clear();
  OnIncomeChange.Clear();
  OnIncrementalUpgrade.Clear();
  OnBrickParticlePlayer.Clear();
  OnCoinSpawnParticle.Clear();
  OnObstacleHit.Clear();
  OnReachedTurret.Clear();
  OnTurretCanvasGetNewTurret.Clear();
  OnApologized.Clear();
  OnBonusTurretNoThanksButton.Clear();
  OnSpeedUpNoThanksButton.Clear();
  OnMouseInput.Clear();
  CancelSpeedUpTextShowCounter.Clear();
  OnMergeButtonActive.Clear();
  OnAdIsNotReady.Clear();
  OnFirstTimeMergeStart.Clear();
  OnTutoCompleted.Clear();
  OnLeaderButtonClick.Clear();
  OnWatchPlayerButtonClick.Clear();
  OnDestroyTuto.Clear();
  OnAppQuit.Clear();
  OpenTurretCanvas.Clear();
  OpenInGameUI.Clear();
  OpenTurretCanvasButton.Clear();
  OnIncomeOfferShow.Clear();
  OnAutoClickOfferShow.Clear();
  OnSpecialTurretOfferShow.Clear();
  OpenIncrementalOffer.Clear();
  UseAutoClickBoost.Clear();
  UseIncomeBoost.Clear();
  UseSpecialTurretOffer.Clear();
  OnUseSkill.Clear();
  OnOpenSkillUi.Clear();
  OnTutoClick.Clear();
  OnPlayerRankUp.Clear();
}

}  // namespace game
