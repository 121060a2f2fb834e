/*
 * Turns the win and lose events into animator triggers and keeps the continue button in step with
 * the upgrade rules. OnEnable ties the events and the button, and OnDisable undoes both. The rule
 * is asked when the button is drawn and again in Continue, so a press does not rely on a look
 * drawn earlier.
 */
#include "game/ui/EndGameUIManager.h"

#include "engine/anim/Animator.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/EventManager.h"
#include "game/fleet/UpgradeRules.h"

namespace game {

EndGameUIManager::EndGameUIManager() : EndGameUIManager(References{}) {}

EndGameUIManager::EndGameUIManager(References references)
    : _refs(std::move(references)),
      _gift(engine::Animator::StringToHash(kGiftTrigger)),
      _restartUI(engine::Animator::StringToHash(kRestartTrigger)) {}

void EndGameUIManager::Awake() {
  if (auto* animator = gameObject().GetComponent<engine::Animator>()) _animator = animator->RefTo(animator);
}

void EndGameUIManager::OnEnable() {
  EventManager::OnGameWin.Subscribe(this, &EndGameUIManager::OpenGift);
  EventManager::OnGameLose.Subscribe(this, &EndGameUIManager::OpenRestartUI);
  EventManager::OnIncomeChange.Subscribe(this, &EndGameUIManager::RefreshContinueButton);
  if (engine::Button* b = _refs.continueButton.Get()) {
    // The listener holds a Ref and tests it, so a press after this component is gone does nothing.
    engine::Ref<EndGameUIManager> self = RefTo(this);
    b->onClick.AddListener([self] {
      if (self) self->Continue();
    });
  }
  // Catches up with income changes that went by while the component was disabled.
  RefreshContinueButton();
}

void EndGameUIManager::OnDisable() {
  EventManager::OnGameWin.Unsubscribe(this, &EndGameUIManager::OpenGift);
  EventManager::OnGameLose.Unsubscribe(this, &EndGameUIManager::OpenRestartUI);
  EventManager::OnIncomeChange.Unsubscribe(this, &EndGameUIManager::RefreshContinueButton);
  // Clears all listeners of the button, including those added elsewhere. Without it, each new
  // enable would add another Continue to the same press.
  if (engine::Button* b = _refs.continueButton.Get()) b->onClick.RemoveAllListeners();
}

void EndGameUIManager::OpenGift() {
  RefreshContinueButton();
  if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(_gift);
}

void EndGameUIManager::OpenRestartUI() {
  if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(_restartUI);
}

void EndGameUIManager::Continue() {
  // Perform hands back a reason when it refuses and nothing when the purchase went through.
  if (auto refusal = UpgradeRules::Perform(HudAction::NextMap)) engine::Log::Info("Continue refused: " + *refusal);
}

void EndGameUIManager::RefreshContinueButton() {
  engine::Button* b = _refs.continueButton.Get();
  if (!b) return;
  // The face below is chosen from this same flag, so the look and the button's behaviour agree.
  b->interactable = UpgradeRules::Allowed(HudAction::NextMap);
  if (auto* face = b->gameObject().GetComponent<engine::Image>())
    face->SetMaterial(b->interactable ? engine::UiMaterial::Normal : engine::UiMaterial::Grey);
}

}  // namespace game
