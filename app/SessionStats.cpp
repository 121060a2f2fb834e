/*
 * Adds one for each event on the game's brick particle channel between Attach and Detach; neither
 * call resets the count.
 */
#include "app/SessionStats.h"

#include "game/core/EventManager.h"

namespace app {

void SessionStats::Attach() { game::EventManager::OnBrickParticlePlayer.Subscribe(this, &SessionStats::OnBrickBroken); }

void SessionStats::Detach() {
  game::EventManager::OnBrickParticlePlayer.Unsubscribe(this, &SessionStats::OnBrickBroken);
}

void SessionStats::OnBrickBroken(glm::vec3, const engine::Material*, glm::vec3, float) { ++_bricksBroken; }

}  // namespace app
