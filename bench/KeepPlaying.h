#pragma once
// A player who wants the field busy declines whatever stops the game (the skill panel, the
// offer pop-ups), so a benchmark measures play rather than a frozen scene.
#include "engine/scene/SceneManager.h"
#include "game/boosts/PopUpController.h"
#include "game/boosts/SkillCanvasController.h"
#include "game/core/PauseRegistry.h"

namespace bench {

inline void KeepPlaying() {
  if (!game::PauseRegistry::IsPaused()) return;
  auto& scenes = engine::SceneManager::Get();
  if (auto* skills = scenes.FindObjectOfType<game::SkillCanvasController>()) skills->NoThanks();
  if (auto* popUps = scenes.FindObjectOfType<game::PopUpController>()) {
    if (popUps->autoClickOpen()) popUps->NoThanksAutoClickOffer();
    if (popUps->bonusTurretOpen()) popUps->NoThanksBonusTurret();
  }
}

}  // namespace bench
