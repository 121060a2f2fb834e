#pragma once
// "LeaderBoardScene": the staged rival tower the player can watch.
namespace engine {
class Scene;
}

namespace content {

class SpectatorScene {
 public:
  static constexpr int kSortingOrder = 10;
  static void Build(engine::Scene& scene);
};

}  // namespace content
