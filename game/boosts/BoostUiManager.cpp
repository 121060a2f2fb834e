/*
 * Keeps the counter that leads to the next skill panel and draws the short-lived boost displays,
 * all driven by event channels. Awake reads the tuning first, then the stored counter that depends
 * on it, then draws the bar. From then on a brick raises the counter, a reached target resets it,
 * sets the next target and opens the skill panel, and a save pass writes both numbers back. The
 * income panel and the skill chips run on tweens that hold references instead of pointers, so a
 * label or object destroyed meanwhile is skipped.
 */
#include "game/boosts/BoostUiManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimator.h"
#include "game/core/CountdownFormatter.h"
#include "game/core/EventManager.h"
#include "game/core/SkillSettings.h"
#include "game/publisher/RemoteConfig.h"

namespace game {
namespace {

// Images and labels of a chip in tree order: the chip's own image comes first.
template <class T>
std::vector<T*> InTreeOrder(engine::GameObject& root) {
  std::vector<T*> found;
  root.GetComponentsInChildren<T>(found, true);
  return found;
}

}  // namespace

BoostUiManager::BoostUiManager(References references) : _refs(std::move(references)) {}

void BoostUiManager::Awake() {
  if (engine::GameObject* notice = _refs.adIsNotReady.Get()) {
    notice->SetActive(false);
    if (auto* animator = notice->GetComponent<engine::UiAnimator>()) {
      _adIsNotReadyAnimator = animator->RefTo(animator);
      // The notice goes when its animation ends; the animator runs in real time, so this also
      // happens while the game stands still (the usual moment: a claim from a frozen panel).
      engine::Ref<engine::GameObject> n = notice->ref();
      animator->onFinished.AddListener([n](const std::string& state) {
        if (state == kNotReadyState && n) n->SetActive(false);
      });
    }
  }
  // Must come before ReadStoredCounter, which takes the first target from the floor count and uses
  // the on/off flag to decide whether to repair stored values.
  ReadTuning();
  if (!_shouldOpenBoostUI)
    if (engine::Image* bar = _refs.brickFillBar.Get())
      if (engine::Transform* frame = bar->transform().parent()) frame->gameObject().SetActive(false);
  ReadStoredCounter();
  UpdateFill();
}

void BoostUiManager::ReadTuning() {
  const RemoteConfig& remote = RemoteConfig::GetInstance();
  _colorChangeMultiplier = remote.GetFloat("Skill_Popup_Target_Count_Multiplier", kDefaultMultiplier);
  // At or below one half a target of 1 would round to 0 and the panel would never come again.
  if (!std::isfinite(_colorChangeMultiplier) || _colorChangeMultiplier <= 0.5f) {
    engine::Log::Warning("Skill_Popup_Target_Count_Multiplier " + std::to_string(_colorChangeMultiplier) +
                         " would shrink the skill target to nothing; 1.25 used");
    _colorChangeMultiplier = kDefaultMultiplier;
  }
  _skillPopupStartFloorCount = remote.GetInt("Skill_Popup_Start_Floor_Count", kDefaultStartFloorCount);
  // Tested before the range check, which would otherwise replace -1 with 40 and leave the panels
  // on.
  if (_skillPopupStartFloorCount == kSkillPanelsOff) {
    _shouldOpenBoostUI = false;
    return;
  }
  // The upper bound keeps floors x 49 within an int: INT_MAX / 49 is 43826196, and that times 49
  // is 2147483604. The default gives 40 x 49 = 1960 bricks.
  if (_skillPopupStartFloorCount < 1 || _skillPopupStartFloorCount > INT_MAX / kBricksPerFloor) {
    engine::Log::Warning("Skill_Popup_Start_Floor_Count " + std::to_string(_skillPopupStartFloorCount) +
                         " is not a floor count (-1 turns skill panels off); 40 used");
    _skillPopupStartFloorCount = kDefaultStartFloorCount;
  }
}

void BoostUiManager::ReadStoredCounter() {
  // With the panels off the floor count is still -1, so with nothing stored the target becomes
  // -49, and a save pass writes that. The check for values below 1 turns it into the first target
  // at a later start with the panels on.
  const int firstTarget = _skillPopupStartFloorCount * kBricksPerFloor;
  TargetColorChangeLimit = engine::Preferences::GetInt(kTargetKey, firstTarget);
  BrickDestroyCounter = engine::Preferences::GetInt(kCounterKey, 0);
  if (!_shouldOpenBoostUI) return;  // stored values are left as they are
  if (TargetColorChangeLimit < 1) {
    engine::Log::Warning(std::string("Stored ") + kTargetKey + " " + std::to_string(TargetColorChangeLimit) +
                         " is below 1; the first target " + std::to_string(firstTarget) + " used");
    TargetColorChangeLimit = firstTarget;
  }
  if (BrickDestroyCounter < 0) {
    engine::Log::Warning(std::string("Stored ") + kCounterKey + " " + std::to_string(BrickDestroyCounter) +
                         " is negative; 0 used");
    BrickDestroyCounter = 0;
  }
}

void BoostUiManager::OnEnable() {
  EventManager::UseIncomeBoost.Subscribe(this, &BoostUiManager::IncomeBoost);
  EventManager::OnAdIsNotReady.Subscribe(this, &BoostUiManager::AdIsNotReady);
  EventManager::OnBrickParticlePlayer.Subscribe(this, &BoostUiManager::CountSkillPopUp);
  EventManager::OnUseSkill.Subscribe(this, &BoostUiManager::StartSkillDuration);
  // Every save pass, the periodic ones too (not only the quit's), so a crash cannot cost a
  // whole target of bricks.
  EventManager::OnSaveGame.Subscribe(this, &BoostUiManager::SaveSkillCounter);
}

void BoostUiManager::OnDisable() {
  EventManager::UseIncomeBoost.Unsubscribe(this, &BoostUiManager::IncomeBoost);
  EventManager::OnAdIsNotReady.Unsubscribe(this, &BoostUiManager::AdIsNotReady);
  EventManager::OnBrickParticlePlayer.Unsubscribe(this, &BoostUiManager::CountSkillPopUp);
  EventManager::OnUseSkill.Unsubscribe(this, &BoostUiManager::StartSkillDuration);
  EventManager::OnSaveGame.Unsubscribe(this, &BoostUiManager::SaveSkillCounter);
}

// --- the brick counter ---------------------------------------------------------------

void BoostUiManager::CountSkillPopUp(glm::vec3, const engine::Material*, glm::vec3, float) {
  if (!_shouldOpenBoostUI) return;
  ++BrickDestroyCounter;
  if (BrickDestroyCounter >= TargetColorChangeLimit) {
    // Counter and target are set for the next round before the event goes out, so a listener that
    // reads or saves them sees the new round. With a target of 1960 and the default multiplier,
    // the 1960th brick gives counter 0 and target 2450; a surplus above the target is not carried
    // over.
    BrickDestroyCounter = 0;
    TargetColorChangeLimit = GrownTarget();
    UpdateFill();
    EventManager::OnOpenSkillUi.Raise();
    return;
  }
  UpdateFill();
}

int BoostUiManager::GrownTarget() const {
  // Ties to even, as the platform's rounding does: 2450 x 1.25 = 3062.5 gives 3062.
  const double grown = std::nearbyint(static_cast<double>(_colorChangeMultiplier) * TargetColorChangeLimit);
  // Clamped while still a double, because converting a value beyond the int range is undefined; a
  // product above INT_MAX becomes INT_MAX.
  return static_cast<int>(std::clamp(grown, 1.0, static_cast<double>(INT_MAX)));
}

void BoostUiManager::SetBrickDestroyCounter(int counter) {
  BrickDestroyCounter = std::max(counter, 0);
  UpdateFill();
}

float BoostUiManager::fill() const {
  // A target below 1 can stand here while the panels are off; it gives an empty bar instead of a
  // division by it.
  if (TargetColorChangeLimit < 1) return 0.f;
  // A counter set past its target shows a full bar until the next brick: 3000 of 2450 is clamped
  // to 1.
  return std::clamp(static_cast<float>(BrickDestroyCounter) / static_cast<float>(TargetColorChangeLimit), 0.f, 1.f);
}

void BoostUiManager::UpdateFill() {
  if (engine::Image* bar = _refs.brickFillBar.Get()) bar->SetFillAmount(fill());
  if (engine::Text* label = _refs.brickCountText.Get())
    label->SetText(std::to_string(BrickDestroyCounter) + " / " + std::to_string(TargetColorChangeLimit));
}

// Both keys are written together, as the counter has a meaning only against its target.
void BoostUiManager::SaveSkillCounter() {
  engine::Preferences::SetInt(kTargetKey, TargetColorChangeLimit);
  engine::Preferences::SetInt(kCounterKey, BrickDestroyCounter);
}

// --- the income boost's panel --------------------------------------------------------

void BoostUiManager::IncomeBoost(float duration) {
  engine::GameObject* panel = _refs.incomeUI.Get();
  if (!panel) return;
  // Checked before the running tweens are killed, so a bad value leaves a countdown already on
  // screen alone.
  if (!std::isfinite(duration) || duration < 0.f) {
    engine::Log::Warning("Income boost duration " + std::to_string(duration) + " is not a time; the panel stays hidden");
    return;
  }
  // A new boost restarts the panel. Left running, the old countdown would hide it early: a 30 s
  // boost followed 20 s later by one of 60 s would lose its panel after 10 s more.
  _incomePop.Kill();
  _incomeCountdown.Kill();
  panel->SetActive(true);
  panel->transform().SetLocalScale(glm::vec3(kIncomeStartScale));
  _incomePop = engine::Tweens::Scale(panel->transform(), kIncomeShownScale, kIncomePopSeconds).SetEase(engine::Ease::OutBack);
  engine::Ref<engine::Text> label = _refs.incomeDuration;
  engine::Ref<engine::GameObject> p = panel->ref();
  if (engine::Text* text = label.Get()) text->SetText(CountdownFormatter::Format(duration));
  // The value runs from the duration to 0 in that many seconds, so it is the time left: 12 s into
  // a 30 s boost it is 18. This needs the linear ease; another curve would make the clock run
  // unevenly.
  _incomeCountdown = engine::Tweens::Value<float>(duration, 0.f, duration,
                                                  [label](float left) {
                                                    if (label) label->SetText(CountdownFormatter::Format(left));
                                                  },
                                                  panel)
                         .SetEase(engine::Ease::Linear)
                         .OnComplete([p] {
                           if (p) p->SetActive(false);
                         });
}

// --- skill timer chips ---------------------------------------------------------------

void BoostUiManager::StartSkillDuration(const SkillSettings* skill, float duration) {
  if (!skill || !skill->IsHaveDuration()) return;
  engine::GameObject* holder = _refs.durationHolder.Get();
  if (!holder || !_refs.skillDurationObj) return;
  if (!std::isfinite(duration) || duration < 0.f) duration = 0.f;  // the handlers end such a skill at once

  // Each use gets its own chip: a skill used again while it runs shows two, unlike the income
  // panel, which restarts.
  engine::GameObject& chip = engine::Instantiate(*_refs.skillDurationObj, &holder->transform());
  const int id = _chipsMade++;
  chip.SetName(kChipName + std::to_string(id));
  const std::vector<engine::Image*> images = InTreeOrder<engine::Image>(chip);
  const std::vector<engine::Text*> labels = InTreeOrder<engine::Text>(chip);
  // The first image is the chip's own and the last label is the timer, so a template with a single
  // label has a timer and no glyph.
  engine::Image* icon = images.size() > 1 ? images[1] : nullptr;
  engine::Text* glyph = labels.size() > 1 ? labels[0] : nullptr;
  engine::Text* timer = labels.empty() ? nullptr : labels.back();
  skill->SkillImage().ApplyTo(icon, glyph);
  if (glyph) glyph->gameObject().SetName(kChipGlyphName + std::to_string(id));
  if (!timer) {
    engine::Log::Warning("Skill chip template has no timer label; the chip shows no time");
    return;
  }
  timer->gameObject().SetName(kChipTimeName + std::to_string(id));
  timer->SetText(CountdownFormatter::Format(duration));

  // The end time is kept beside the tween so that chips() can work out the seconds left without
  // reading the label.
  _chips.push_back({chip.ref(), skill->SkillName(), engine::Time::timeAsDouble() + duration});
  engine::Ref<engine::Text> t = timer->RefTo(timer);
  engine::Ref<engine::GameObject> c = chip.ref();
  engine::Ref<BoostUiManager> self = RefTo(this);
  engine::Tweens::Value<float>(duration, 0.f, duration,
                               [t](float left) {
                                 if (t) t->SetText(CountdownFormatter::Format(left));
                               },
                               &chip)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self, c] {
        // Also drops entries whose object is already gone, so chips destroyed from elsewhere do
        // not pile up in the list. It runs before Destroy, while the chip can still be matched by
        // its reference.
        if (self) std::erase_if(self->_chips, [&](const Chip& each) { return !each.object || each.object == c; });
        if (c) engine::GameObject::Destroy(c.Get());
      });
}

// A chip whose end has passed but whose tween has not yet completed reads 0, not a negative time:
// an end at 40.0 asked for at 40.02 gives 0.
std::vector<BoostUiManager::ChipView> BoostUiManager::chips() const {
  std::vector<ChipView> views;
  const double now = engine::Time::timeAsDouble();
  for (const Chip& chip : _chips)
    if (chip.object && !chip.object->IsDestroyed())
      views.push_back({chip.skillName, static_cast<float>(std::max(0.0, chip.endsAt - now))});
  return views;
}

// --- no video ready ------------------------------------------------------------------

void BoostUiManager::AdIsNotReady() {
  engine::GameObject* notice = _refs.adIsNotReady.Get();
  if (!notice) return;
  notice->SetActive(true);
  // The end of this state hides the notice again through the listener added in Awake, so the
  // notice needs its animator.
  if (engine::UiAnimator* animator = _adIsNotReadyAnimator.Get()) animator->Play(kNotReadyState, 0, 0.f);
}

}  // namespace game
