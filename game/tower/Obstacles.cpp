/*
 * Passes trigger contacts on to OnObstacleHit without looking at the other collider.
 */
#include "game/tower/Obstacles.h"

#include "game/core/EventManager.h"

namespace game {

void Obstacles::OnTriggerEnter(engine::Collider&) {
  if (!EventManager::OnObstacleHit.empty()) EventManager::OnObstacleHit.Raise();
}

}  // namespace game
