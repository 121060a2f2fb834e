/*
 * Runs the timed auto-click boost and keeps its button, hand, countdown text and bar in step with
 * it. UseAutoClickBoost announces the boost through EventManager and starts the clock, Tick drains
 * it, and Finish puts the widgets back once the time is used up. Restore sets the idle look
 * beforehand. Each widget reference is checked before use, so a missing one skips only its own
 * update.
 */
#include "game/boosts/AutoClickOffer.h"

#include <algorithm>

#include "engine/platform/Haptics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/CountdownFormatter.h"
#include "game/core/EventManager.h"
#include "game/core/GlobalPersistData.h"

namespace game {

void AutoClickOffer::Restore() {
  if (engine::Button* button = _refs.autoClickButton.Get())
    button->gameObject().SetActive(GlobalPersistData::Instance().IsAutoClickPopUpShown);
  ShowBar(false);
  if (engine::Text* text = _refs.autoClickerText.Get()) text->gameObject().SetActive(false);
}

void AutoClickOffer::OpenAutoClickButton() {
  if (!GlobalPersistData::Instance().IsAutoClickPopUpShown) return;
  if (engine::Button* button = _refs.autoClickButton.Get()) button->gameObject().SetActive(true);
}

void AutoClickOffer::UseAutoClickBoost(float duration) {
  // A second claim during a run is dropped: it neither extends the time nor raises the event
  // again.
  if (_running) return;
  EventManager::UseAutoClickBoost.Raise(duration);
  if (engine::GameObject* hand = _refs.autoClickHandHolder.Get()) hand->SetActive(false);
  if (engine::Text* text = _refs.autoClickerText.Get()) text->gameObject().SetActive(true);
  if (engine::Button* button = _refs.autoClickButton.Get()) button->interactable = false;
  ShowBar(true);
  _running = true;
  _duration = _left = duration;
  _hapticIn = 0;  // the first one at once
  // A zero step fills in the bar and text at once and plays the first haptic, without using up any
  // time.
  Tick(0);
}

void AutoClickOffer::AutoClickButtonToggle(bool toggle) {
  if (engine::Text* text = _refs.autoClickerText.Get()) text->gameObject().SetActive(false);
  if (engine::GameObject* hand = _refs.autoClickHandHolder.Get()) hand->SetActive(true);
  if (engine::Button* button = _refs.autoClickButton.Get()) button->gameObject().SetActive(toggle);
}

void AutoClickOffer::Tick(float deltaTime) {
  if (!_running) return;
  _left -= deltaTime;
  // Adding the period instead of resetting keeps the average rate when frames are long. With 0.15
  // left and a step of 0.4 the counter goes to -0.25, then -0.10, then 0.05, so two haptics play.
  for (_hapticIn -= deltaTime; _hapticIn <= 0.f; _hapticIn += kHapticPeriod)
    engine::Haptics::Play(engine::HapticType::Medium);
  // The last step usually overshoots, so the remainder is held at 0 before it becomes a fraction
  // of the duration.
  if (engine::Image* fill = _refs.autoClickFillBar.Get()) fill->SetFillAmount(std::max(_left, 0.f) / _duration);
  if (engine::Text* text = _refs.autoClickerText.Get()) text->SetText(CountdownFormatter::Format(_left));
  if (_left <= 0.f) Finish();
}

bool AutoClickOffer::shown() const {
  const engine::Button* button = _refs.autoClickButton.Get();
  return button && button->gameObject().activeSelf();
}

// Clearing the flag stops further ticks and lets the next claim through.
void AutoClickOffer::Finish() {
  _running = false;
  if (engine::GameObject* hand = _refs.autoClickHandHolder.Get()) hand->SetActive(true);
  ShowBar(false);
  if (engine::Text* text = _refs.autoClickerText.Get()) text->gameObject().SetActive(false);
  if (engine::Button* button = _refs.autoClickButton.Get()) button->interactable = true;
}

void AutoClickOffer::ShowBar(bool shown) {
  engine::Image* fill = _refs.autoClickFillBar.Get();
  if (!fill) return;
  // The bar is refilled on hiding as well as showing, so it never reappears with an old level. The
  // frame is switched, not the fill, so both vanish together.
  fill->SetFillAmount(1.f);
  if (engine::Transform* frame = fill->transform().parent()) frame->gameObject().SetActive(shown);
}

}  // namespace game
