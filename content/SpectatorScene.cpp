#include "content/SpectatorScene.h"

#include "content/tower/TowerContent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace content {

// The rival's tower; it knows by the scene's name to take its floors from the spectator data.
void SpectatorScene::Build(engine::Scene& scene) { TowerContent::Build(scene); }

}  // namespace content
