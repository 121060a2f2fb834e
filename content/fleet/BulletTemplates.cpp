#include "content/fleet/BulletTemplates.h"

#include <algorithm>
#include <array>
#include <string>

#include "content/fleet/FleetPalette.h"
#include "content/fleet/FleetTuning.h"
#include "content/fleet/MeshParts.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/PhysicsLayers.h"
#include "game/turrets/BulletController.h"

namespace content {
namespace {

// A look is one shape with its renderer on the look object itself: bullets are many, and every
// object and component they carry is walked by each frame.
void AddLook(engine::GameObject& bullet, int map, int look) {
  const bool unstoppable = look == 0;
  const engine::Color colour = unstoppable ? FleetPalette::Unstoppable() : FleetPalette::LevelAccent(look);
  const float size = unstoppable ? 0.2f : 0.1f + 0.01f * static_cast<float>(look);
  MeshParts::Placement shape;
  engine::Mesh mesh;
  switch (map) {
    case 1:  // balls
      mesh = MeshParts::Sphere();
      shape.scale = glm::vec3(size);
      break;
    case 2:  // bolts, long along the flight
      mesh = MeshParts::Sphere();
      shape.scale = {size * 0.7f, size * 0.7f, size * 2.2f};
      break;
    default:  // crystals
      mesh = MeshParts::Box();
      shape.eulerDegrees = {45.f, 0.f, 45.f};
      shape.scale = glm::vec3(size * 0.8f);
      break;
  }
  MeshParts::Add(bullet, "Look_" + std::to_string(look), mesh, shape, colour, 0.8f).SetActive(false);
}

void BuildBullet(engine::GameObject& root, int map) {
  root.SetLayer(game::PhysicsLayers::kBullet);
  root.AddComponent<game::BulletController>();
  root.AddComponent<engine::SphereCollider>(BulletTemplates::kColliderRadius).SetTrigger(true);
  // One short streak behind whichever look is shown; the look's glow gives the colour.
  auto& trail = root.AddComponent<engine::TrailRenderer>();
  trail.time = 0.12f;
  trail.startWidth = 0.12f;
  trail.endWidth = 0.f;
  trail.startColor = engine::Color(1.f, 1.f, 1.f, 0.8f);
  trail.endColor = engine::Color(1.f, 1.f, 1.f, 0.f);
  trail.material() = engine::Material{"BulletTrail", engine::Color(1.f, 0.95f, 0.85f, 1.f), 0.8f};
  for (int look = 0; look < BulletTemplates::kLooks; ++look) AddLook(root, map, look);
}

}  // namespace

std::shared_ptr<const engine::Prefab> BulletTemplates::ForMap(int map) {
  static const std::array<std::shared_ptr<const engine::Prefab>, 3> prefabs = [] {
    std::array<std::shared_ptr<const engine::Prefab>, 3> made;
    for (int m = 1; m <= 3; ++m)
      made[static_cast<size_t>(m - 1)] = std::make_shared<const engine::Prefab>(
          engine::Prefab{"Bullet_Map" + std::to_string(m), [m](engine::GameObject& root) { BuildBullet(root, m); }});
    return made;
  }();
  return prefabs[static_cast<size_t>(std::clamp(map, 1, 3) - 1)];
}

}  // namespace content
