#pragma once
// The turret templates: eight levels per map (more barrels and a bolder look as the level
// rises, in the map's metal with the level's accent) and the offers' special turret. Each
// has an animator whose "Shoot" state calls the turret's Shoot at its firing moment, its
// barrels under "ShootSpawnPoints" and a speed trail at its foot.
#include <memory>
#include <string>

#include "engine/scene/Prefab.h"

namespace content {

class TurretTemplates {
 public:
  static constexpr float kShootStateSeconds = 0.25f;
  static constexpr float kFiringMoment = 0.25f;  // normalised: a quarter into the recoil
  static constexpr int kSpecialBarrels = 6;

  static int BarrelCount(int level);  // 1, 1, 2, 2, 3, 3, 4, 4
  // "Turret_01".."Turret_08": ascending name = ascending level in the resource folder.
  static std::string TemplateName(int level);
  static std::shared_ptr<const engine::Prefab> Make(int map, int level);
  static std::shared_ptr<const engine::Prefab> Special();
  // The same looks as models only, for the interface: no turret, animator or trail.
  static std::shared_ptr<const engine::Prefab> Display(int map, int level);
  static std::shared_ptr<const engine::Prefab> SpecialDisplay();
};

}  // namespace content
