#pragma once
// The turret carrier template: a route follower on the root (it faces along the route) and a
// turret holder turned a quarter turn to the right, so that on the routes' travel sense it
// faces the tower. The holder carries the aiming point "RayPoint" at (0, 1.03, 0.61) and a
// low sled that the turret stands on.
#include <memory>

#include "engine/scene/Prefab.h"

namespace content {

class CarrierTemplate {
 public:
  static constexpr float kHolderYaw = 90.f;  // the routes run with the tower on the right

  static std::shared_ptr<const engine::Prefab> Get();
};

}  // namespace content
