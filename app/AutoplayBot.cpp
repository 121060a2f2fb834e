#include "app/AutoplayBot.h"

#include <array>
#include <string>

#include "app/BrickAim.h"
#include "app/GameSession.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRegistry.h"
#include "game/fleet/UpgradeRules.h"

namespace app {
namespace {
constexpr int kTapEvery = 6;   // frames: ten taps a second
constexpr int kBuyEvery = 30;  // frames: a purchase decision twice a second
}  // namespace

void AutoplayBot::BeforeFrame(GameSession& session) {
  ++_frame;
  engine::InputState& input = session.engine().input();
  if (_pressing) {
    input.PointerUp(0, input.pointerPosition());
    _pressing = false;
  } else if (_frame % kTapEvery == 0 && engine::Time::timeScale() > 0.f) {  // nothing to tap on a frozen game
    if (auto at = BrickAim::FindVisibleBrick()) {
      input.PointerDown(0, *at);
      _pressing = true;
      ++_taps;
    }
  }
  if (_frame % kBuyEvery == 0 && !AnswerSkillPanel()) Buy();
}

// The skill panel: the first card for free, then no thanks (the bot watches no videos).
bool AutoplayBot::AnswerSkillPanel() {
  for (const char* name : {"skill_card_0", "skill_no_thanks"})
    if (engine::Button* button = engine::UiRegistry::FindButton(name)) {
      if (button->Click() && name == std::string("skill_card_0")) ++_skills;
      return true;
    }
  return false;
}

void AutoplayBot::Buy() {
  using game::HudAction;
  using game::UpgradeRules;
  HudAction choice = HudAction::AddTurret;
  if (UpgradeRules::Allowed(HudAction::NextMap) && UpgradeRules::Price(HudAction::NextMap) > 0) {
    choice = HudAction::NextMap;
  } else if (UpgradeRules::Allowed(HudAction::Merge)) {
    choice = HudAction::Merge;
  } else {
    bool found = false;
    float cheapest = 0;
    for (HudAction a : std::array{HudAction::AddTurret, HudAction::AddRoute, HudAction::Income}) {
      if (!UpgradeRules::Allowed(a)) continue;
      if (!found || UpgradeRules::Price(a) < cheapest) {
        choice = a;
        cheapest = UpgradeRules::Price(a);
        found = true;
      }
    }
    if (!found) return;
  }
  if (!UpgradeRules::Perform(choice)) ++_bought[UpgradeRules::Name(choice)];
}

nlohmann::ordered_json AutoplayBot::Report() const {
  nlohmann::ordered_json r;
  r["taps"] = _taps;
  r["skills"] = _skills;
  r["bought"] = nlohmann::ordered_json::object();
  for (const auto& [name, n] : _bought) r["bought"][name] = n;
  return r;
}

}  // namespace app
