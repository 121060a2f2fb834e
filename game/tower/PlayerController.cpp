#include "game/tower/PlayerController.h"

#include "engine/scene/GameObject.h"
#include "game/core/EventManager.h"
#include "game/turrets/LaserMovementController.h"

namespace game {

void PlayerController::OnEnable() { EventManager::OnGameStart.Subscribe(this, &PlayerController::StartGame); }

void PlayerController::OnDisable() { EventManager::OnGameStart.Unsubscribe(this, &PlayerController::StartGame); }

void PlayerController::Start() {
  if (auto* carrier = gameObject().GetComponent<LaserMovementController>())
    _laserMovementController = carrier->RefTo(carrier);
  PlayerState = PlayerStates::Idle;
}

void PlayerController::StartGame() { PlayerState = PlayerStates::Run; }

}  // namespace game
