#include "content/SpectatorScene.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace content {

void SpectatorScene::Build(engine::Scene& scene) { scene.CreateObject("SpectatorRoot"); }

}  // namespace content
