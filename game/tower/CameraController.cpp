#include "game/tower/CameraController.h"

#include "engine/scene/GameObject.h"

namespace game {

// Nothing to follow (never set, or destroyed): the camera stays where it is.
void CameraController::LateUpdate() {
  const engine::GameObject* followed = _playerTransform.Get();
  if (!followed || !_cameraSettings) return;
  transform().SetPosition(followed->transform().position() + _cameraSettings->CameraOffset());
}

}  // namespace game
