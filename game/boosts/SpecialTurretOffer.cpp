/*
 * Drives a timed offer whose state lives in four flags: _open, _active, _coolingDown and
 * _isSpecialTurretReloading, the last of which stays set from a use until the cool-down ends.
 * Restore picks up the saved state, UseSpecialTurretBoost starts a use, and Tick moves the use and
 * then the cool-down forward, handing over through FinishActive and FinishCoolDown. Money goes
 * through Wallet, while the price and the cool-down flag live in GlobalPersistData. The remaining
 * time reaches Preferences through SaveCoolDown, so the owner has to call that before the object
 * goes.
 */
#include "game/boosts/SpecialTurretOffer.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/boosts/SpecialTurretPrice.h"
#include "game/core/Brevant.h"
#include "game/core/CountdownFormatter.h"
#include "game/core/EventManager.h"
#include "game/core/GlobalPersistData.h"
#include "game/core/LevelPersistData.h"
#include "game/core/Wallet.h"

namespace game {

const char* SpecialTurretOffer::PhaseName(Phase phase) {
  switch (phase) {
    case Phase::Available: return "available";
    case Phase::Active: return "active";
    case Phase::CoolDown: return "cooldown";
    case Phase::Absent: break;
  }
  return "absent";
}

void SpecialTurretOffer::Restore() {
  const GlobalPersistData& global = GlobalPersistData::Instance();
  SpecialTurretPrice::WarnIfBroken(global.SpecialTurretMoney);
  if (global.IsSpecialTurretOfferShown) {
    // The cool-down starts before the offer opens, so that the reloading flag makes
    // CheckSpecialTurret return early and the countdown text is not replaced by the price.
    if (global.IsSpecialTurretInCoolDown) SpecialTurretCounter();
    OpenSpecialTurretUi();
    return;
  }
  if (engine::Button* button = _refs.specialTurretButton.Get()) button->gameObject().SetActive(false);
  ShowFree(false);
}

void SpecialTurretOffer::OpenSpecialTurretUi() {
  if (_open) return;
  _open = true;
  CheckSpecialTurret();
  if (engine::GameObject* holder = _refs.specialTurretHolder.Get())
    engine::Tweens::LocalRotate(holder->transform(), {0.f, -1.f, 0.f}, kSpinDegreesPerSecond,
                                engine::RotateMode::FastBeyond360)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental);
  if (engine::Button* button = _refs.specialTurretButton.Get()) button->gameObject().SetActive(true);
  // When Restore started the cool-down the offer was not open yet and the free button stayed
  // hidden, so it is shown here.
  if (_coolingDown) ShowFree(true);
}

void SpecialTurretOffer::CheckSpecialTurret() {
  // During a use or a cool-down the label shows a countdown and the button stays grey; a change of
  // money must not overwrite either.
  if (!_open || _isSpecialTurretReloading) return;
  ShowPrice();
  const bool affordable = GlobalPersistData::Instance().CurrentMoney >= price();
  SetLook(!affordable, affordable);
  ShowFree(!affordable);
}

// A free use skips both the cool-down test and the money test, but not the tests for an open offer
// and a turret already on the route.
std::optional<std::string> SpecialTurretOffer::UseSpecialTurretBoost(bool isFree) {
  if (!_open) return "the special turret offer is not open yet";
  if (_active) return "the special turret is already on the route";
  GlobalPersistData& global = GlobalPersistData::Instance();
  const float cost = price();
  if (!isFree) {
    if (_isSpecialTurretReloading) return "the special turret is cooling down";
    // Written as a negated comparison so that a balance that is not a number is refused too.
    if (!(global.CurrentMoney >= cost)) return "not enough money for the special turret";
  }
  // The turret is placed before the money is taken, so a failed placement costs nothing.
  if (_spawn && !_spawn()) return "the special turret could not be placed";
  if (!isFree) {
    if (!Wallet::Spend(cost, "Special_Turret")) return "the special turret's price is not a number";
    EventManager::OnIncomeChange.Raise();
  }
  // Set at the start of the use, not at its end, so a Restore that finds the flag from an
  // unfinished use goes straight to the cool-down.
  global.IsSpecialTurretInCoolDown = true;
  ShowFree(false);
  SetLook(true, false);
  _isSpecialTurretReloading = true;
  if (engine::Image* fill = _refs.specialTurretFillBar.Get()) {
    fill->SetFillAmount(1.f);
    if (engine::Transform* frame = fill->transform().parent()) frame->gameObject().SetActive(true);
  }
  _active = true;
  _elapsed = _paid = 0;
  // Based on the price even for a free use: at a price of 200 both kinds pay out 300.
  _payout = cost * SpecialTurretPrice::kPayoutMultiple;
  SetText(CountdownFormatter::Format(_times.useDuration));
  EventManager::UseSpecialTurretOffer.Raise(_times.useDuration);
  if (_resetFreeOffers) _resetFreeOffers();
  return std::nullopt;
}

void SpecialTurretOffer::SpecialTurretCounter() {
  _isSpecialTurretReloading = true;
  SetLook(true, false);
  if (_open) ShowFree(true);
  if (_coolingDown) return;  // a cool-down frozen for a turret goes on from where it was
  _coolingDown = true;
  _coolDownLeft = StoredCoolDown();
  SetText(CountdownFormatter::Format(_coolDownLeft));
}

// The time is stored only while some is left. Once the cool-down has ended, FinishCoolDown has
// already stored the full period for the next one, and that value must stay.
void SpecialTurretOffer::SaveCoolDown() {
  if (_coolingDown && _coolDownLeft > 0.f) engine::Preferences::SetFloat(kCoolDownKey, _coolDownLeft);
}

void SpecialTurretOffer::Tick(float deltaTime) {
  // An active turret returns before the cool-down part, which is what freezes a cool-down during a
  // free use.
  if (_active) {
    _elapsed = std::min(_elapsed + deltaTime, _times.useDuration);
    const float share = _elapsed / _times.useDuration;
    // The last step pays the exact rest.
    const float due = (share >= 1.f ? _payout : _payout * share) - _paid;
    // With a payout of 300 over 15 seconds, 5 seconds in 100 is due, and at 10 seconds 200 less
    // the 100 already paid. _paid grows only when the wallet accepts the sum, so a refused step is
    // still owed on the next one.
    if (due > 0.f && Wallet::Earn(due, "Special_Turret")) _paid += due;
    if (engine::Image* fill = _refs.specialTurretFillBar.Get()) fill->SetFillAmount(1.f - share);
    SetText(CountdownFormatter::Format(_times.useDuration - _elapsed));
    if (share >= 1.f) FinishActive();
    return;
  }
  if (!_coolingDown) return;
  _coolDownLeft = std::max(_coolDownLeft - deltaTime, 0.f);
  SetText(CountdownFormatter::Format(_coolDownLeft));
  if (_coolDownLeft <= 0.f) FinishCoolDown();
}

SpecialTurretOffer::Phase SpecialTurretOffer::phase() const {
  if (!_open) return Phase::Absent;
  if (_active) return Phase::Active;
  if (_coolingDown) return Phase::CoolDown;
  return Phase::Available;
}

float SpecialTurretOffer::price() const { return SpecialTurretPrice::Mended(GlobalPersistData::Instance().SpecialTurretMoney); }

void SpecialTurretOffer::FinishActive() {
  _active = false;
  if (engine::Image* fill = _refs.specialTurretFillBar.Get())
    if (engine::Transform* frame = fill->transform().parent()) frame->gameObject().SetActive(false);
  SpecialTurretCounter();
  CheckSpecialTurret();
}

void SpecialTurretOffer::FinishCoolDown() {
  // The next cool-down reads this key, so the full period is put back; otherwise it would resume
  // from the last saved remainder.
  engine::Preferences::SetFloat(kCoolDownKey, _times.displayPeriod);
  GlobalPersistData& global = GlobalPersistData::Instance();
  global.IsSpecialTurretInCoolDown = false;
  _coolingDown = false;
  _coolDownLeft = 0;
  EventManager::OnIncomeChange.Raise();
  global.SpecialTurretMoney = SpecialTurretPrice::Next(price(), LevelPersistData::Instance().IncomeLevel);
  ShowPrice();
  ShowFree(false);
  // Cleared before the check below, which would otherwise return at once and leave the button
  // grey.
  _isSpecialTurretReloading = false;
  CheckSpecialTurret();
}

float SpecialTurretOffer::StoredCoolDown() const {
  const float period = _times.displayPeriod;
  const float stored = engine::Preferences::GetFloat(kCoolDownKey, period);
  // A stored value in range is used as it is. With a period of 300, a stored -5 becomes 0, 400
  // becomes 300, and a value that is not finite starts the full period.
  if (std::isfinite(stored) && stored >= 0.f && stored <= period) return stored;
  const float mended = std::isfinite(stored) ? std::clamp(stored, 0.f, period) : period;
  engine::Log::Warning(std::string(kCoolDownKey) + " of " + std::to_string(stored) + " is outside 0.." +
                       std::to_string(period) + "; " + std::to_string(mended) + " used");
  return mended;
}

void SpecialTurretOffer::SetLook(bool grey, bool interactable) {
  engine::Button* button = _refs.specialTurretButton.Get();
  if (!button) return;
  button->interactable = interactable;
  if (auto* image = button->gameObject().GetComponent<engine::Image>())
    image->SetMaterial(grey ? engine::UiMaterial::Grey : engine::UiMaterial::Normal);
}

void SpecialTurretOffer::ShowFree(bool shown) {
  if (engine::Button* free = _refs.freeSpecialTurretButton.Get()) free->gameObject().SetActive(shown);
}

void SpecialTurretOffer::SetText(const std::string& text) {
  if (engine::Text* label = _refs.specialTurretText.Get()) label->SetText(text);
}

void SpecialTurretOffer::ShowPrice() { SetText("$" + Brevant::AbbrevationUtility::AbbreviateNumber(price(), "F0")); }

}  // namespace game
