#pragma once
// The tower of a map scene: floor template, colour schemes, the tower object, its drag input
// and the camera the pinch moves. The tower stands on the world's vertical axis with its base
// at y = 0 (the turret routes are laid out around it).
namespace engine {
class Scene;
}

namespace content {

class TowerContent {
 public:
  static constexpr float kCameraHeight = 7.5f;
  static constexpr float kCameraDistance = 30.f;  // the camera stands at z = -kCameraDistance
  static constexpr float kCameraLookHeight = 5.f;
  static constexpr float kCameraFieldOfView = 36.f;

  static void Build(engine::Scene& scene);
};

}  // namespace content
