#pragma once
// The routes of a map scene: the route controller with its spiral and circle paths, the
// junction node on the spiral's first point, and the sparkles along the routes that the
// special-route skill shows (inactive at start).
namespace engine {
class Scene;
}

namespace content {

class RouteContent {
 public:
  static constexpr int kSparkleCount = 8;

  static void Build(engine::Scene& scene);
};

}  // namespace content
