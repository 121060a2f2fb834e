#pragma once
// The turrets of a map scene: routes, carriers, turret and bullet templates, pools, roster.
namespace engine {
class Scene;
}

namespace content {

class FleetContent {
 public:
  // Registers the turret templates of every map under "Level_1".."Level_3" (once per process).
  static void RegisterResources();
  // In this order: the routes (the roster puts the saved turrets on the circle when it is
  // created), the tap controller the turrets read, the roster, the upgrades, the bullet pool.
  static void Build(engine::Scene& scene);
  // The bullets alone, for a scene that stages turrets without the roster.
  static void BuildBulletPool(engine::Scene& scene);
};

}  // namespace content
