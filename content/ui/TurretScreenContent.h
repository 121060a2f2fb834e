#pragma once
// The turret screen of a map: a full-screen collection of one card per turret level over the
// game, with its close button, on a canvas of its own above the HUD. Also the turret icons the
// locked cards show, registered beside each map's turret templates.
namespace engine {
class Scene;
}

namespace content {

class TurretScreenContent {
 public:
  static constexpr int kSortingOrder = 40;  // over the HUD and the leaderboard, under the tutorial
  static constexpr int kCards = 8;

  static void RegisterResources();
  static void Build(engine::Scene& scene);
};

}  // namespace content
