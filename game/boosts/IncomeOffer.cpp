/*
 * Runs the offer as a state machine on a single countdown. Tick takes time off _left and at zero
 * moves Visible to Hidden, Hidden to Visible, and Boosting through End to Hidden. Time alone never
 * leaves Absent; an announcement or a claim does.
 */
#include "game/boosts/IncomeOffer.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/EventManager.h"
#include "game/core/GlobalPersistData.h"
#include "game/core/LevelPersistData.h"

namespace game {

const char* IncomeOffer::PhaseName(Phase phase) {
  switch (phase) {
    case Phase::Visible: return "visible";
    case Phase::Hidden: return "hidden";
    case Phase::Boosting: return "boosting";
    case Phase::Absent: break;
  }
  return "absent";
}

void IncomeOffer::Restore() {
  if (GlobalPersistData::Instance().IsIncomeOfferShown)
    OpenIncomeOffer();
  else
    ShowButton(false);
}

void IncomeOffer::OpenIncomeOffer() {
  if (_phase != Phase::Absent) return;
  BeginVisible();
}

void IncomeOffer::UseIncomeBoost() {
  if (_phase == Phase::Boosting) return;
  EventManager::UseIncomeBoost.Raise(_times.useDuration);
  LevelPersistData& record = LevelPersistData::Instance();
  // Income is copied once, at the claim: 40 gives an _amount of 40, and a later rise to 50 does
  // not change it.
  _amount = record.Income;
  record.IncomeBoost = _amount;
  ShowButton(false);
  _phase = Phase::Boosting;
  _left = _times.useDuration;
}

void IncomeOffer::Tick(float deltaTime) {
  if (_phase == Phase::Absent) return;
  // One call moves at most one phase and drops the overshoot: with 2 s left, a 5 s step starts the
  // next phase at its full time.
  _left -= deltaTime;
  if (_phase == Phase::Visible) SetFill(std::max(_left, 0.f) / _times.displayDuration);
  if (_left > 0.f) return;
  switch (_phase) {
    case Phase::Visible: BeginHidden(); break;
    case Phase::Hidden: BeginVisible(); break;
    case Phase::Boosting:
      // End acts only while the phase is still Boosting, so it comes before BeginHidden; the other
      // way round IncomeBoost would stay set.
      End();
      BeginHidden();
      break;
    case Phase::Absent: break;
  }
}

void IncomeOffer::End() {
  if (_phase != Phase::Boosting) return;
  LevelPersistData::Instance().IncomeBoost = 0;
  _amount = 0;
}

void IncomeOffer::ShowButton(bool shown) {
  if (engine::Button* button = _refs.incomeButton.Get()) button->gameObject().SetActive(shown);
}

void IncomeOffer::BeginVisible() {
  _phase = Phase::Visible;
  _left = _times.displayDuration;
  SetFill(1.f);
  ShowButton(true);
}

void IncomeOffer::BeginHidden() {
  _phase = Phase::Hidden;
  _left = _times.displayPeriod;
  ShowButton(false);
}

void IncomeOffer::SetFill(float fill) {
  if (engine::Image* bar = _refs.incomeDisplayFillBar.Get()) bar->SetFillAmount(fill);
}

}  // namespace game
