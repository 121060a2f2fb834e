#pragma once
// The boost HUD on the map's canvas: the skill bar under the level (bricks towards the next
// skill panel), the income boost's countdown, a column of skill timer chips on the right, the
// "no video" notice, and the component that drives them. The rope reads the bar's counter
// through RopeReader, handed in by the scene (the rope sits on a lower floor).
#include <memory>

#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "game/boosts/BoostUiManager.h"
#include "game/tower/RopeController.h"

namespace engine {
class GameObject;
}

namespace content {

class BoostHudContent {
 public:
  using Slot = std::shared_ptr<engine::Ref<game::BoostUiManager>>;

  static game::BoostUiManager& Build(engine::GameObject& canvas);
  // Reads the counter of the manager the slot will hold once the HUD is built.
  static game::RopeController::BoostUiSource RopeReader(Slot slot);
  static std::shared_ptr<const engine::Prefab> ChipTemplate();
};

}  // namespace content
