/*
 * Sets a map's two props on waking, skipping one whose reference is empty.
 */
#include "game/core/PlatformController.h"

#include "engine/scene/GameObject.h"

namespace game {

void PlatformController::Awake() {
  if (_ropeHolder) _ropeHolder->SetActive(false);
  if (_shredderHolder) _shredderHolder->SetActive(true);
}

}  // namespace game
