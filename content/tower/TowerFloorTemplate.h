#pragma once
// The tower's floor template: a ring of bricks around the floor's vertical axis, each a
// bevelled brick with its own material instance (four shades) and a box collider on the
// brick layer. Floors stand 0.3 apart; each brick's collider is a floor tall and its mesh a
// little taller, so the stack reads as one solid tower however its bricks are tilted.
#include "engine/scene/Prefab.h"

namespace content {

class TowerFloorTemplate {
 public:
  static constexpr int kBrickCount = 49;
  static constexpr float kRingRadius = 1.1f;  // to the bricks' centres
  // Tangential width x height x radial depth. 49 bricks on the ring leave 0.141 per brick.
  static constexpr float kBrickWidth = 0.135f;
  static constexpr float kBrickHeight = 0.28f;  // places the brick on its floor; the mesh is a floor tall
  static constexpr float kBrickDepth = 0.1f;
  static constexpr float kBevelRadius = 0.02f;
  // How much taller than a floor a brick's mesh is: a tilted brick's corner lifts by up to
  // half its width times the sine of its tilt (0.012 at 10 degrees), so neighbours of two
  // floors tilted apart still overlap.
  static constexpr float kSeamOverlap = 0.03f;

  static const engine::Prefab& Get();
};

}  // namespace content
