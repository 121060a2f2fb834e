#pragma once
// Keeps its camera at a fixed offset (from a CameraSettings asset) from a followed object,
// after every frame's updates, so it sees that object's final place; it never turns the camera.
// The map scenes do not use it: their pinch moves the rig's virtual camera instead.
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/tower/CameraSettings.h"

namespace engine {
class GameObject;
}

namespace game {

class CameraController : public engine::Component {
 public:
  CameraController(std::shared_ptr<const CameraSettings> cameraSettings,
                   engine::Ref<engine::GameObject> playerTransform)
      : _cameraSettings(std::move(cameraSettings)), _playerTransform(std::move(playerTransform)) {}

  void LateUpdate() override;

 private:
  std::shared_ptr<const CameraSettings> _cameraSettings;
  engine::Ref<engine::GameObject> _playerTransform;
};

}  // namespace game
