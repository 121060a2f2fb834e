/*
 * Awake reads the saved map number once and hands its scene index to the scene manager.
 */
#include "game/core/SceneLoader.h"

#include "engine/scene/SceneManager.h"
#include "game/core/GlobalPersistData.h"

namespace game {

void SceneLoader::Awake() {
  engine::SceneManager::Get().LoadScene(MapSceneIndex(GlobalPersistData::Instance().CurrentLevel));
}

}  // namespace game
