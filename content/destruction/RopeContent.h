#pragma once
// The rope variant inside the map's rope holder (off in play): its burst pool, the rope
// controller with a rope hanging under the tower in the plane the rope bursts' pieces jump
// to, the template a torn rope is replaced from, and a floor far below where pieces that miss
// the rope come to rest.
#include <memory>

#include "engine/scene/Prefab.h"
#include "game/tower/RopeController.h"

namespace engine {
class GameObject;
}

namespace content {

class RopeContent {
 public:
  // boostUi reads the scene's boost HUD for the rope's colour and fill.
  static void Build(engine::GameObject& ropeHolder, game::RopeController::BoostUiSource boostUi);
  // A fresh rope holder: the rope (SoftRope and its look) as its child.
  static std::shared_ptr<const engine::Prefab> RopeTemplate();
};

}  // namespace content
