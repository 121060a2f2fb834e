#pragma once
// The HUD of a map scene: its canvas (laid out on the 540 x 960 reference screen), the scene's
// EventSystem, every widget the HUD component reads, the HUD component itself with the
// scene's own button bindings, and the settings screen above it.
namespace engine {
class Scene;
}

namespace content {

class HudContent {
 public:
  static constexpr int kSortingOrder = 10;
  static void Build(engine::Scene& scene);
};

}  // namespace content
