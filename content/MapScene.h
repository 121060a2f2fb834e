#pragma once
// A map scene: the managers, the props and (as they are built) the tower, routes and HUD.
namespace engine {
class Scene;
}

namespace content {

class MapScene {
 public:
  static void Build(engine::Scene& scene);
};

}  // namespace content
