#pragma once
// A camera-rig data asset: the offset a following camera keeps from what it follows.
#include <glm/vec3.hpp>

namespace game {

class CameraSettings {
 public:
  CameraSettings() = default;
  explicit CameraSettings(glm::vec3 cameraOffset) : _cameraOffset(cameraOffset) {}

  const glm::vec3& CameraOffset() const { return _cameraOffset; }

 private:
  glm::vec3 _cameraOffset{0.f};
};

}  // namespace game
