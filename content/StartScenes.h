#pragma once
// The two scenes before the maps. The first starts the online services (kept for the whole
// run) and hands over to the second, which opens the saved map's scene.
namespace engine {
class Scene;
}

namespace content {

class StartScenes {
 public:
  static void BuildInit(engine::Scene& scene);
  static void BuildLoading(engine::Scene& scene);
};

}  // namespace content
