#include "content/StartScenes.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/core/InitWithDefault.h"
#include "game/core/SceneLoader.h"

namespace content {
namespace {
// Moves on to the loading scene once the first scene has woken.
class LoadNextScene : public engine::Component {
 public:
  void Awake() override { engine::SceneManager::Get().LoadScene(1); }
};
}  // namespace

void StartScenes::BuildInit(engine::Scene& scene) {
  scene.CreateObject("OnlineServices").AddComponent<game::InitWithDefault>();
  scene.CreateObject("Boot").AddComponent<LoadNextScene>();
}

void StartScenes::BuildLoading(engine::Scene& scene) {
  scene.CreateObject("SceneLoader").AddComponent<game::SceneLoader>();
}

}  // namespace content
