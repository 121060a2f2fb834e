#pragma once
// The bullets' looks, one set per map scene: look 0 the unstoppable bullet (also the special
// turret's), look n the bullet of level n, each a glowing shape in the level's accent, with a
// short trail. Map 1 fires balls, map 2 bolts, map 3 crystals.
#include <memory>

#include "game/turrets/BulletLooks.h"

namespace content {

class BulletTemplates {
 public:
  static constexpr int kLooks = 9;  // unstoppable + eight levels

  static std::shared_ptr<const game::BulletLooks> ForMap(int map);  // 1..3
};

}  // namespace content
