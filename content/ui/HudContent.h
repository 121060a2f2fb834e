#pragma once
// The HUD of a map scene: its canvas (laid out on the 540 x 960 reference screen), the scene's
// EventSystem, every widget the HUD component reads, the HUD component itself with the
// scene's own button bindings, the boost HUD and the skill panel, and the settings screen above it.
namespace engine {
class Scene;
}
namespace game {
class BoostUiManager;
}

namespace content {

class HudContent {
 public:
  static constexpr int kSortingOrder = 10;
  static game::BoostUiManager& Build(engine::Scene& scene);
};

}  // namespace content
