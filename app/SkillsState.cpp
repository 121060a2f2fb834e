/*
 * Reads the boost HUD and the skill panel of the current scenes into one JSON object, and lets a
 * command set the HUD's brick counter. Both objects are looked up at each call and nothing is kept
 * between calls.
 */
#include "app/SkillsState.h"

#include "engine/scene/SceneManager.h"
#include "game/boosts/BoostUiManager.h"
#include "game/boosts/SkillButton.h"
#include "game/boosts/SkillCanvasController.h"
#include "game/core/SkillSettings.h"

namespace app {
namespace {

const char* PanelName(game::SkillCanvasController::PanelState state) {
  using State = game::SkillCanvasController::PanelState;
  switch (state) {
    case State::Waiting: return "waiting";
    case State::Open: return "open";
    case State::Picked: return "picked";
    // Closed leaves the switch for the return below, which also covers a value outside the enum.
    case State::Closed: break;
  }
  return "closed";
}

}  // namespace

nlohmann::ordered_json SkillsState::Build(engine::SceneManager& scenes) {
  nlohmann::ordered_json s = nlohmann::ordered_json::object();
  // Without a HUD its keys are missing altogether, not null; the same holds for the panel below.
  if (auto* hud = scenes.FindObjectOfType<game::BoostUiManager>()) {
    s["enabled"] = hud->shouldOpenBoostUI();
    s["counter"] = hud->BrickDestroyCounter;
    s["target"] = hud->TargetColorChangeLimit;
    s["fill"] = hud->fill();
    nlohmann::ordered_json chips = nlohmann::ordered_json::array();
    for (const auto& chip : hud->chips()) chips.push_back({{"name", chip.name}, {"secondsLeft", chip.secondsLeft}});
    s["chips"] = chips;
  }
  if (auto* panel = scenes.FindObjectOfType<game::SkillCanvasController>()) {
    s["panel"] = PanelName(panel->state());
    nlohmann::ordered_json cards = nlohmann::ordered_json::array();
    // In the other states the list stays empty. Cards whose reference is gone or that have no
    // skill are skipped, so a position in the list need not match the card's slot.
    if (panel->state() == game::SkillCanvasController::PanelState::Open ||
        panel->state() == game::SkillCanvasController::PanelState::Picked)
      for (const auto& ref : panel->cards())
        if (const game::SkillButton* card = ref.Get(); card && card->currentSkill())
          cards.push_back({{"name", card->currentSkill()->SkillName()},
                           {"type", static_cast<int>(card->currentSkill()->SkillType)},
                           {"isNew", card->isNew()}});
    s["cards"] = cards;
    s["rotationIndex"] = panel->currentSkillIndex();
  }
  return s;
}

std::optional<std::string> SkillsState::SetCounter(engine::SceneManager& scenes, int counter) {
  auto* hud = scenes.FindObjectOfType<game::BoostUiManager>();
  // Both refusals come before the counter is touched, so a returned reason means nothing changed.
  // An empty result means success.
  if (!hud) return "no boost HUD in this scene";
  if (!hud->shouldOpenBoostUI()) return "skill panels are off (Skill_Popup_Start_Floor_Count -1)";
  hud->SetBrickDestroyCounter(counter);
  return std::nullopt;
}

}  // namespace app
