/*
 * Describes a turret carrier as a prefab. The root moves along a spline, the holder below it is
 * turned sideways, and the aiming point and sled hang from the holder so they turn with it. The
 * movement controller receives references to both.
 */
#include "content/fleet/CarrierTemplate.h"

#include "content/fleet/MeshParts.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/spline/SplineFollower.h"
#include "game/turrets/LaserController.h"
#include "game/turrets/LaserMovementController.h"

namespace content {
namespace {

void BuildCarrier(engine::GameObject& root) {
  auto& follower = root.AddComponent<engine::SplineFollower>();
  follower.followSpeed = 2.f;
  follower.follow = true;  // a waiting turret holds it; the special turret never waits

  engine::GameObject& holder = root.CreateChild("TurretHolder");
  holder.transform().SetLocalRotation(engine::Euler(glm::vec3(0.f, CarrierTemplate::kHolderYaw, 0.f)));
  engine::GameObject& rayPoint = holder.CreateChild("RayPoint");
  rayPoint.transform().SetLocalPosition(game::LaserController::kRayPointRest);
  // The sled is 0.04 thick and centred at -0.02, so its top is level with the holder's origin.
  MeshParts::Add(holder, "Sled", MeshParts::Cylinder(), MeshParts::Placement{{0.f, -0.02f, 0.f}, {}, {0.9f, 0.04f, 0.9f}},
                 engine::Color(0.12f, 0.12f, 0.14f, 1.f));

  // Comes last because it needs the ray point and the holder to exist.
  root.AddComponent<game::LaserMovementController>(rayPoint.ref(), holder.ref());
}

}  // namespace

std::shared_ptr<const engine::Prefab> CarrierTemplate::Get() {
  static const auto prefab = std::make_shared<const engine::Prefab>(engine::Prefab{"LaserMovementParent", &BuildCarrier});
  return prefab;
}

}  // namespace content
