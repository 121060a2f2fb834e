/*
 * Reports the boosts and the pop-ups of the current scenes as two separate JSON objects. Each call
 * looks its component up afresh and keeps no pointer to it, so a scene change between calls leaves
 * nothing stale here, and a scene without the component still gets an object.
 */
#include "app/BoostsState.h"

#include "engine/scene/SceneManager.h"
#include "game/boosts/BoostManager.h"
#include "game/boosts/PopUpController.h"

namespace app {

nlohmann::ordered_json BoostsState::Boosts(engine::SceneManager& scenes) {
  nlohmann::ordered_json s = nlohmann::ordered_json::object();
  const game::BoostManager* boosts = scenes.FindObjectOfType<game::BoostManager>();
  // Without a manager the result is {}, so a reader must test for a key before using it.
  if (!boosts) return s;
  const auto& autoClick = boosts->autoClick();
  s["autoClick"] = {{"shown", autoClick.shown()}, {"running", autoClick.running()}, {"secondsLeft", autoClick.secondsLeft()}};
  const auto& income = boosts->income();
  s["income"] = {{"phase", game::IncomeOffer::PhaseName(income.phase())},
                 {"secondsLeft", income.secondsLeft()},
                 {"amount", income.amount()}};
  const auto& special = boosts->specialTurret();
  s["specialTurret"] = {{"phase", game::SpecialTurretOffer::PhaseName(special.phase())},
                        {"price", special.price()},
                        {"secondsLeft", special.secondsLeft()},
                        {"coolDownLeft", special.coolDownLeft()}};
  const auto& bonus = boosts->bonusTurret();
  s["bonusTurret"] = {{"shown", bonus.shown()}, {"level", bonus.level()}, {"interactable", bonus.interactable()}};
  return s;
}

nlohmann::ordered_json BoostsState::PopUps(engine::SceneManager& scenes) {
  nlohmann::ordered_json s = nlohmann::ordered_json::object();
  const game::PopUpController* popUps = scenes.FindObjectOfType<game::PopUpController>();
  std::string open = "none";
  if (popUps && popUps->autoClickOpen()) open = "autoclick";
  // Checked second, so it wins if both are open: "autoclick" is overwritten by "bonus_turret".
  if (popUps && popUps->bonusTurretOpen()) open = "bonus_turret";
  s["open"] = open;
  // With no controller this is false, not null, beside an open of "none".
  s["deferred"] = popUps && popUps->deferred();
  return s;
}

}  // namespace app
