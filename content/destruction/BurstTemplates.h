#pragma once
// The brick-burst templates: two cubes that take a broken brick's place (child 0, the piece
// that is collected, and child 1 at (0.274, 0, 0.181)), each on the burst-cube layer with a
// body, a bevelled cube in a colour of its own and a short trail. The shredder's cubes fly
// freely in 3D as balls of the shredder's debris system (their bodies stay out of the world);
// the rope's are rigid bodies with a collider, held to the vertical plane they move in, and the
// rope burst carries its floating money text as child 2.
#include <memory>

#include "engine/scene/Prefab.h"

namespace content {

class BurstTemplates {
 public:
  static std::shared_ptr<const engine::Prefab> Shredder();
  static std::shared_ptr<const engine::Prefab> Rope();
};

}  // namespace content
