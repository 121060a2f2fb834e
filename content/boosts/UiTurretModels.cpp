/*
 * Registers a display model for each map folder and turret level, under the folder constants of
 * the two classes that use them, so a renamed folder carries over.
 */
#include "content/boosts/UiTurretModels.h"

#include <string>

#include "content/fleet/FleetTuning.h"
#include "content/fleet/TurretTemplates.h"
#include "engine/scene/Resources.h"
#include "game/boosts/BoostManager.h"
#include "game/boosts/PopUpController.h"

namespace content {

void UiTurretModels::RegisterResources() {
  // Scenes 2, 3 and 4 hold maps 1, 2 and 3 first: folder N shows map N's metal.
  for (int folder = 1; folder <= 3; ++folder)
    for (int level = kFirstLevel; level <= FleetTuning::kTurretLevels; ++level) {
      auto model = TurretTemplates::Display(folder, level);
      const std::string name = TurretTemplates::TemplateName(level);
      // One model serves both folders: map 1 at level 2 is built once and registered twice under
      // the same name.
      engine::Resources::Register<engine::Prefab>(game::BoostManager::kModelsFolder + std::to_string(folder), name, model);
      engine::Resources::Register<engine::Prefab>(game::PopUpController::kModelsFolder + std::to_string(folder), name, model);
    }
}

}  // namespace content
