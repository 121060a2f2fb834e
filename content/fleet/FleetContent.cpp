/*
 * Wires the fleet into a map scene from the templates and tuning values of its neighbours.
 * RegisterResources fills the resource table with turret prefabs, while Build creates the scene
 * objects and passes each manager its settings at construction. The bullet pool has its own step,
 * which Build calls last.
 */
#include "content/fleet/FleetContent.h"

#include <string>

#include "content/fleet/BulletTemplates.h"
#include "content/fleet/CarrierTemplate.h"
#include "content/fleet/FleetEffects.h"
#include "content/fleet/FleetTuning.h"
#include "content/fleet/RouteContent.h"
#include "content/fleet/TurretTemplates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "game/boosts/GodController.h"
#include "game/fleet/IncrementalManager.h"
#include "game/fleet/LevelManager.h"
#include "game/turrets/BulletPool.h"

namespace content {

void FleetContent::RegisterResources() {
  // Three maps of eight levels give 24 entries. A turret is found by its map's group, such as
  // Level_2, and its level's template name, so the same name can recur in different groups.
  for (int map = 1; map <= FleetTuning::kMaps; ++map)
    for (int level = 1; level <= FleetTuning::kTurretLevels; ++level)
      engine::Resources::Register<engine::Prefab>("Level_" + std::to_string(map), TurretTemplates::TemplateName(level),
                                                  TurretTemplates::Make(map, level));
}

void FleetContent::Build(engine::Scene& scene) {
  RouteContent::Build(scene);

  scene.CreateObject("GodController").AddComponent<game::GodController>(FleetEffects::ClickParticle());

  // Created before the roster, whose settings carry a reference to it.
  engine::GameObject& mergeHolder = scene.CreateObject("MergeHolder");
  mergeHolder.transform().SetLocalPosition(FleetTuning::kMergeHolderPosition);
  game::LevelManager::Settings roster;
  roster.laserController = CarrierTemplate::Get();
  roster.mergeHolder = mergeHolder.ref();
  roster.radius = FleetTuning::kMergeRadius;
  roster.rotateSpeed = FleetTuning::kMergeRotateSpeed;
  roster.specialLaser = TurretTemplates::Special();
  roster.specialLaserExplodeParticle = FleetEffects::SpecialLaserExplode();
  roster.levelUpParticle = FleetEffects::LevelUp();
  engine::GameObject& levelManager = scene.CreateObject("LevelManager");
  // Puts the roster's object on the circle itself, at its +z point and at the height the carriers
  // ride.
  levelManager.transform().SetLocalPosition(glm::vec3(0.f, FleetTuning::kRouteHeight, FleetTuning::kRouteRadius));
  levelManager.AddComponent<game::LevelManager>(roster);
  // After the roster and the economy (the map scene makes RemoteManager first).
  scene.CreateObject("IncrementalManager").AddComponent<game::IncrementalManager>();

  BuildBulletPool(scene);
}

void FleetContent::BuildBulletPool(engine::Scene& scene) {
  engine::GameObject& pool = scene.CreateObject("BulletPool");
  game::BulletPool::Settings bullets;
  // The pool gets the sets of all three maps, whichever map the scene shows.
  bullets.firstLevelHolder = BulletTemplates::ForMap(1);
  bullets.secondLevelHolder = BulletTemplates::ForMap(2);
  bullets.thirdLevelHolder = BulletTemplates::ForMap(3);
  bullets.size = FleetTuning::kBulletPoolSize;
  pool.AddComponent<game::BulletPool>(bullets);
}

}  // namespace content
