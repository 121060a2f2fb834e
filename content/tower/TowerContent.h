#pragma once
// The tower of a map scene: floor template, colour schemes, the tower object and its drag input.
namespace engine {
class Scene;
}

namespace content {

class TowerContent {
 public:
  static void Build(engine::Scene& scene);
};

}  // namespace content
