/*
 * Holds one static state shared by all markers: Start sets it to Idle, and the game start event,
 * heard while enabled, sets it to Run.
 */
#include "game/tower/PlayerController.h"

#include "engine/scene/GameObject.h"
#include "game/core/EventManager.h"

namespace game {

void PlayerController::OnEnable() { EventManager::OnGameStart.Subscribe(this, &PlayerController::StartGame); }

void PlayerController::OnDisable() { EventManager::OnGameStart.Unsubscribe(this, &PlayerController::StartGame); }

void PlayerController::Start() {
  // Being static, the state outlives a scene, so a new marker clears the old Run.
  PlayerState = PlayerStates::Idle;
}

void PlayerController::StartGame() { PlayerState = PlayerStates::Run; }

}  // namespace game
