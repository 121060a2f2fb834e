#pragma once
// The game-wide news, as static channels. Components subscribe in OnEnable and unsubscribe
// the same methods in OnDisable, so only active components hear a channel. Nothing is queued.
#include <glm/vec3.hpp>

#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "game/core/Channel.h"
#include "game/core/SkillSettings.h"

namespace game {

class EventManager {
 public:
  static inline Channel<> OnGameWin;
  static inline Channel<> OnGameLose;
  static inline Channel<> OnGameStart;
  static inline Channel<> OnAddRoute;
  static inline Channel<> OnCollectable;
  static inline Channel<> OnIncomeChange;
  // The money after a change, and the change (raised by the Wallet, once per change).
  static inline Channel<float, float> OnMoneyChanged;
  static inline Channel<> OnIncrementalUpgrade;
  // brick position, brick material, outward direction, level value of the break
  static inline Channel<glm::vec3, const engine::Material*, glm::vec3, float> OnBrickParticlePlayer;
  // position, value, coin colour, brick colour
  static inline Channel<glm::vec3, float, engine::Color, engine::Color> OnCoinSpawnParticle;
  static inline Channel<> OnObstacleHit;
  static inline Channel<int> OnReachedTurret;
  static inline Channel<int> OnTurretCanvasGetNewTurret;
  static inline Channel<float> OnApologized;
  static inline Channel<> OnBonusTurretNoThanksButton;
  static inline Channel<> OnSpeedUpNoThanksButton;
  static inline Channel<bool> OnMouseInput;
  static inline Channel<> CancelSpeedUpTextShowCounter;
  // merge possible; merge blocked by too few routes
  static inline Channel<bool, bool> OnMergeButtonActive;
  static inline Channel<> OnAdIsNotReady;
  static inline Channel<> OnFirstTimeMergeStart;
  static inline Channel<> OnTutoCompleted;
  static inline Channel<> OnLeaderButtonClick;
  static inline Channel<> OnWatchPlayerButtonClick;
  static inline Channel<> OnDestroyTuto;
  static inline Channel<> OnAppQuit;
  // A save pass is starting: each owner writes its own part of the records.
  static inline Channel<> OnSaveGame;
  static inline Channel<> OpenTurretCanvas;
  static inline Channel<> OpenInGameUI;
  static inline Channel<> OpenTurretCanvasButton;
  static inline Channel<> OnIncomeOfferShow;
  static inline Channel<> OnAutoClickOfferShow;
  static inline Channel<> OnSpecialTurretOfferShow;
  static inline Channel<bool> OpenIncrementalOffer;
  static inline Channel<float> UseAutoClickBoost;
  static inline Channel<float> UseIncomeBoost;
  static inline Channel<float> UseSpecialTurretOffer;
  // skill record, duration in seconds
  static inline Channel<const SkillSettings*, float> OnUseSkill;
  static inline Channel<> OnOpenSkillUi;
  static inline Channel<> OnTutoClick;
  static inline Channel<int> OnPlayerRankUp;

  // Empties every channel, these and any other live one (a fresh app).
  static void ClearAll();
};

}  // namespace game
