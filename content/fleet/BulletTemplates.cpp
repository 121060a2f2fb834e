/*
 * Makes the bullet looks for the three maps and hands them out by map number. MakeLook picks
 * colour and size from the look number and the shape from the map; MakeLooks gathers them into a
 * set and adds the shared trail. The sets are made together on the first ForMap call and shared as
 * const from then on.
 */
#include "content/fleet/BulletTemplates.h"

#include <algorithm>
#include <array>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/fleet/FleetPalette.h"
#include "content/fleet/MeshParts.h"
#include "engine/math/Mathf.h"

namespace content {
namespace {

game::BulletLooks::Look MakeLook(int map, int look) {
  const bool unstoppable = look == 0;
  game::BulletLooks::Look made;
  made.color = unstoppable ? FleetPalette::Unstoppable() : FleetPalette::LevelAccent(look);
  made.emission = 0.8f;
  // Size grows with level, from 0.11 at level 1 to 0.18 at level 8, so the unstoppable bullet at
  // 0.2 stays the largest.
  const float size = unstoppable ? 0.2f : 0.1f + 0.01f * static_cast<float>(look);
  switch (map) {
    case 1:  // balls
      made.mesh = MeshParts::Sphere();
      made.shape = glm::scale(glm::mat4(1.f), glm::vec3(size));
      break;
    case 2:  // bolts, long along the flight
      made.mesh = MeshParts::Sphere();
      made.shape = glm::scale(glm::mat4(1.f), {size * 0.7f, size * 0.7f, size * 2.2f});
      break;
    default:  // crystals
      made.mesh = MeshParts::Box();
      // The matrices apply from right to left: the box is scaled first, then tipped onto its
      // corner.
      made.shape = glm::mat4_cast(engine::Euler({45.f, 0.f, 45.f})) * glm::scale(glm::mat4(1.f), glm::vec3(size * 0.8f));
      break;
  }
  return made;
}

std::shared_ptr<const game::BulletLooks> MakeLooks(int map) {
  auto looks = std::make_shared<game::BulletLooks>();
  // Looks are added in number order, so a look's index in the list is its number.
  for (int look = 0; look < BulletTemplates::kLooks; ++look) looks->looks.push_back(MakeLook(map, look));
  // One short streak behind every bullet; the look's glow gives the colour.
  engine::TrailStyle& trail = looks->trail;
  trail.time = 0.12f;
  trail.startWidth = 0.12f;
  trail.endWidth = 0.f;
  trail.startColor = engine::Color(1.f, 1.f, 1.f, 0.8f);
  trail.endColor = engine::Color(1.f, 1.f, 1.f, 0.f);
  trail.tint = engine::Color(1.f, 0.95f, 0.85f, 1.f);
  return looks;
}

}  // namespace

std::shared_ptr<const game::BulletLooks> BulletTemplates::ForMap(int map) {
  static const std::array<std::shared_ptr<const game::BulletLooks>, 3> looks = {MakeLooks(1), MakeLooks(2),
                                                                                MakeLooks(3)};
  // Numbers out of range fall to the nearest set: 0 gives map 1's, 5 gives map 3's.
  return looks[static_cast<size_t>(std::clamp(map, 1, 3) - 1)];
}

}  // namespace content
