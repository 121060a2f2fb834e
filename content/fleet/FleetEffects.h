#pragma once
// One-shot effects of the fleet: the special turret's burst when it leaves, and the glow of
// the turret level-up skill.
#include <memory>

#include "engine/scene/Prefab.h"

namespace content {

class FleetEffects {
 public:
  static std::shared_ptr<const engine::Prefab> SpecialLaserExplode();
  static std::shared_ptr<const engine::Prefab> LevelUp();
};

}  // namespace content
