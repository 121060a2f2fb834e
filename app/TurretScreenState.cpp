/*
 * Copies the turret screen's open flag and cards from the scene into JSON, afresh on each call.
 */
#include "app/TurretScreenState.h"

#include "engine/scene/SceneManager.h"
#include "game/boosts/TurretCanvasManager.h"

namespace app {

nlohmann::ordered_json TurretScreenState::Build() {
  // With no such screen in the scene these defaults are the answer, so both keys are always
  // present.
  nlohmann::ordered_json section{{"open", false}, {"cards", nlohmann::ordered_json::array()}};
  const auto* screen = engine::SceneManager::Get().FindObjectOfType<game::TurretCanvasManager>();
  if (!screen) return section;
  section["open"] = screen->isOpen();
  // Cards are listed even when the screen is closed.
  for (const auto& card : screen->Cards())
    section["cards"].push_back({{"level", card.level}, {"reached", card.reached}, {"routeText", card.routeText}});
  return section;
}

}  // namespace app
