#include "app/AutoplayBot.h"

#include <string>

#include "app/BrickAim.h"
#include "app/GameSession.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRegistry.h"
#include "game/core/GlobalPersistData.h"
#include "game/core/Wallet.h"
#include "game/fleet/UpgradeRules.h"
#include "game/publisher/RewardedAdClient.h"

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
  if (_frame % kBuyEvery == 0 && !AnswerSkillPanel()) {
    TakeOffers();
    Buy();
  }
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

AutoplayBot::Offers AutoplayBot::ParseOffers(const std::string& setting) {
  if (setting == "always") return Offers::Always;
  if (setting == "free") return Offers::Free;
  return Offers::Never;
}

bool AutoplayBot::Press(const char* name) {
  engine::Button* button = engine::UiRegistry::FindButton(name);
  if (!button || !button->Click()) return false;
  ++_bought[name];
  return true;
}

// A test video is closed once it has run; the pop-ups are claimed or declined; the panel's
// offers are taken when the setting allows.
void AutoplayBot::TakeOffers() {
  game::RewardedAdClient& video = game::RewardedAdClient::Instance();
  if (video.IsShowing()) {
    if (video.SecondsLeft() <= 0.f) video.Close(false);
    return;
  }
  // Without videos that pay, a claim would leave its pop-up open: decline instead.
  const bool videos = _offers != Offers::Never && video.Mode() == game::AdMode::Available;
  if (Press(videos ? "popup_autoclick_claim" : "popup_autoclick_no")) return;
  if (Press(videos ? "popup_bonus_claim" : "popup_bonus_no")) return;
  if (!videos) return;
  if (_offers == Offers::Always && Press("boost_special")) return;
  for (const char* offer : {"boost_special_free", "boost_income", "boost_autoclick", "boost_bonus"})
    if (Press(offer)) return;
}

void AutoplayBot::Buy() {
  using game::HudAction;
  using game::UpgradeRules;
  design::EconomyView view;
  view.money = game::Wallet::Money();
  for (HudAction a : {HudAction::AddTurret, HudAction::AddRoute, HudAction::Merge, HudAction::Income,
                      HudAction::NextMap})
    view[a] = {UpgradeRules::Allowed(a), UpgradeRules::Price(a)};
  // On the last map there is no map to buy, whatever the price list says.
  if (game::GlobalPersistData::Instance().CurrentLevel >= UpgradeRules::kLastMapWithNextButton)
    view[HudAction::NextMap].price = 0;
  const std::optional<HudAction> choice = design::BotPolicy::Choose(_policy, view);
  if (choice && !UpgradeRules::Perform(*choice)) ++_bought[UpgradeRules::Name(*choice)];
}

int AutoplayBot::Purchases() const {
  using game::HudAction;
  int n = 0;
  for (HudAction a : {HudAction::AddTurret, HudAction::AddRoute, HudAction::Merge, HudAction::Income,
                      HudAction::NextMap})
    if (auto it = _bought.find(game::UpgradeRules::Name(a)); it != _bought.end()) n += it->second;
  return n;
}

int AutoplayBot::BoostsTaken() const {
  int n = 0;
  for (const auto& [name, count] : _bought) {
    const bool boost = name.rfind("boost_", 0) == 0;
    const bool claim = name.rfind("popup_", 0) == 0 && name.size() > 6 && name.ends_with("_claim");
    if (boost || claim) n += count;
  }
  return n;
}

nlohmann::ordered_json AutoplayBot::Report() const {
  nlohmann::ordered_json r;
  r["policy"] = design::BotPolicy::Name(_policy);
  r["taps"] = _taps;
  r["skills"] = _skills;
  r["bought"] = nlohmann::ordered_json::object();
  for (const auto& [name, n] : _bought) r["bought"][name] = n;
  return r;
}

}  // namespace app
