#pragma once
// One-shot effects of the fleet: the special turret's burst when it leaves, the glow of the
// turret level-up skill, and the tap effect of the auto-click and area taps. The glow and the
// tap effect remove themselves once played.
#include <memory>

#include "engine/scene/Prefab.h"

namespace content {

class FleetEffects {
 public:
  static std::shared_ptr<const engine::Prefab> SpecialLaserExplode();
  static std::shared_ptr<const engine::Prefab> LevelUp();
  static std::shared_ptr<const engine::Prefab> ClickParticle();
};

}  // namespace content
