#include "content/tower/TowerContent.h"

#include "content/tower/TowerColorSchemes.h"
#include "content/tower/TowerFloorTemplate.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/tower/SwerveInputSystem.h"
#include "game/tower/TowerController.h"

namespace content {

void TowerContent::Build(engine::Scene& scene) {
  // The drag is measured before the tower reads it in the same frame.
  scene.CreateObject("SwerveInputSystem").AddComponent<game::SwerveInputSystem>();

  // The stand-in of the rig's virtual camera, inside the pinch's clamp box, looking at the
  // tower's middle; a pinch slides it along its view.
  auto& camera = scene.CreateObject("CM vcam1");
  camera.SetTag("MainCamera");
  camera.transform().SetLocalPosition(glm::vec3(0.f, kCameraHeight, -kCameraDistance));
  camera.transform().LookAt(glm::vec3(0.f, kCameraLookHeight, 0.f));
  camera.AddComponent<engine::Camera>().fieldOfView = kCameraFieldOfView;

  auto& tower = scene.CreateObject("Tower");
  tower.AddComponent<game::TowerController>(TowerFloorTemplate::Get(), TowerColorSchemes::All());
}

}  // namespace content
