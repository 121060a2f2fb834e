#pragma once
// The scene's list of turret carriers, as the routes and the turrets read it. The roster
// above this floor holds it; a route or turret finds it by this type, so nothing here names
// the roster.
#include <vector>

#include "engine/scene/Ref.h"

namespace game {

class LaserMovementController;

struct CarrierRoster {
  virtual ~CarrierRoster() = default;

  std::vector<engine::Ref<LaserMovementController>> AllLaserMovementParentsInGame;

  // The first active holder in the loaded scenes, cached until it goes (nullptr if none).
  static CarrierRoster* Find();
};

}  // namespace game
