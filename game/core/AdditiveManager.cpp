/*
 * Requests its scene from Awake, so once for each component instance.
 */
#include "game/core/AdditiveManager.h"

#include "engine/scene/SceneManager.h"

namespace game {

void AdditiveManager::Awake() { engine::SceneManager::Get().LoadSceneAdditive("Additive Scene"); }

}  // namespace game
