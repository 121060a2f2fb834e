#include "app/BrickAim.h"

#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/core/PhysicsLayers.h"

namespace app {

std::optional<glm::vec2> BrickAim::FindVisibleBrick() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return std::nullopt;
  const int bricks = engine::LayerMask::Bit(game::PhysicsLayers::kBrick);
  // Points on the tower's near face, tried until one's camera ray meets a brick.
  for (int attempt = 0; attempt < 16; ++attempt) {
    // One draw after the other: compilers evaluate a call's arguments in different orders.
    const float height = engine::Random::Range(0.5f, 11.5f);
    const glm::vec3 onFace(engine::Random::Range(-0.8f, 0.8f), height, -1.1f);
    const glm::vec3 screen = camera->WorldToScreenPoint(onFace);
    if (screen.z <= 0 || screen.x < 0 || screen.y < 0 || screen.x >= engine::Screen::width() ||
        screen.y >= engine::Screen::height())
      continue;
    const engine::Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(ray.origin, ray.direction, hit, 100.f, bricks)) return glm::vec2(screen.x, screen.y);
  }
  return std::nullopt;
}

}  // namespace app
