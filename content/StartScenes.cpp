#include "content/StartScenes.h"

#include "content/ui/AdVideoOverlay.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/core/InitWithDefault.h"
#include "game/core/SceneLoader.h"
#include "game/monetisation/AdManager.h"
#include "game/monetisation/MeasurementSdkController.h"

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
  // The advertising services and the video's overlay, once per process (they survive loads).
  scene.CreateObject("MeasurementSdk").AddComponent<game::MeasurementSdkController>();
  scene.CreateObject("AdManager").AddComponent<game::AdManager>();
  AdVideoOverlay::Build(scene);
  scene.CreateObject("Boot").AddComponent<LoadNextScene>();
}

void StartScenes::BuildLoading(engine::Scene& scene) {
  scene.CreateObject("SceneLoader").AddComponent<game::SceneLoader>();
}

}  // namespace content
