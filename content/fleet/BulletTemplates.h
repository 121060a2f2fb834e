#pragma once
// The bullet templates, one per map scene: a trigger sphere with one look per turret level
// as inactive children (child 0 the unstoppable look, also the special turret's; child n the
// look of level n), each a glowing shape in the level's accent with a short trail. Map 1
// fires balls, map 2 bolts, map 3 crystals.
#include <memory>

#include "engine/scene/Prefab.h"

namespace content {

class BulletTemplates {
 public:
  static constexpr float kColliderRadius = 0.07f;
  static constexpr int kLooks = 9;  // unstoppable + eight levels

  static std::shared_ptr<const engine::Prefab> ForMap(int map);  // 1..3
};

}  // namespace content
