/*
 * Opens, closes and queues the two offers, which share one black panel, one pause ticket and the
 * hidden HUD panels. Game events open them; a decline closes at once, while a claim first goes
 * through ShowRewardedAd and reaches its Use method only when the video was watched. _isMerging is
 * set by the merge-start event and cleared when the bonus pop-up is claimed or declined; an
 * auto-click announcement arriving in between is only noted in _isAutoClicking and replayed
 * afterwards. After a claimed auto-click, Update runs the haptics and gives the boost panel its
 * button back.
 */
#include "game/boosts/PopUpController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/platform/Haptics.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/ModelSlot.h"
#include "engine/ui/Text.h"
#include "game/boosts/BoostManager.h"
#include "game/core/Brevant.h"
#include "game/core/EventManager.h"
#include "game/core/GlobalPersistData.h"

namespace game {

PopUpController::PopUpController(References references, Settings settings)
    : _refs(std::move(references)), _settings(std::move(settings)) {}

void PopUpController::Awake() {
  // The folder number is the build index less one: the scene with build index 1 loads from the
  // modelsFolder prefix followed by 0.
  const int folder = engine::SceneManager::Get().GetActiveScene().buildIndex() - 1;
  LasersListInAsset = engine::Resources::LoadAll<engine::Prefab>(_settings.modelsFolder + std::to_string(folder));
}

void PopUpController::OnEnable() {
  EventManager::OnReachedTurret.Subscribe(this, &PopUpController::OpenBonusTurretPopUp);
  EventManager::OnAutoClickOfferShow.Subscribe(this, &PopUpController::OpenAutoClickPopUp);
  EventManager::OnFirstTimeMergeStart.Subscribe(this, &PopUpController::SetIsMerging);
  // Missing buttons are skipped. The listeners capture this, so OnDisable has to remove them.
  auto bind = [this](const engine::Ref<engine::Button>& button, void (PopUpController::*handler)()) {
    if (engine::Button* b = button.Get()) b->onClick.AddListener([this, handler] { (this->*handler)(); });
  };
  bind(_refs.autoClickClaim, &PopUpController::ClaimAutoClickBoost);
  bind(_refs.autoClickNoThanks, &PopUpController::NoThanksAutoClickOffer);
  bind(_refs.bonusTurretClaim, &PopUpController::ClaimBonusTurretBoost);
  bind(_refs.bonusTurretNoThanks, &PopUpController::NoThanksBonusTurret);
}

void PopUpController::OnDisable() {
  EventManager::OnReachedTurret.Unsubscribe(this, &PopUpController::OpenBonusTurretPopUp);
  EventManager::OnAutoClickOfferShow.Unsubscribe(this, &PopUpController::OpenAutoClickPopUp);
  EventManager::OnFirstTimeMergeStart.Unsubscribe(this, &PopUpController::SetIsMerging);
  for (const auto* button : {&_refs.autoClickClaim, &_refs.autoClickNoThanks, &_refs.bonusTurretClaim,
                             &_refs.bonusTurretNoThanks})
    if (engine::Button* b = button->Get()) b->onClick.RemoveAllListeners();
  // A pop-up still open here would otherwise leave its pause ticket open after its buttons have
  // lost their listeners.
  Unfreeze();
}

// The auto-click claimed here: a haptic every 0.15 s (the first 0.15 s after the claim), and
// the boost panel's button back when it ends.
void PopUpController::Update() {
  if (_claimedAutoClickLeft <= 0.f) return;
  const float dt = engine::Time::deltaTime();
  _claimedAutoClickLeft -= dt;
  if (_claimedAutoClickLeft <= 0.f) {
    if (BoostManager* boosts = _refs.boostManager.Get()) boosts->AutoClickButtonToggle(true);
    return;
  }
  // A loop, not an if, so a long frame catches up: with 0.15 s to go, a 0.4 s frame plays twice
  // and leaves 0.05 s.
  for (_hapticIn -= dt; _hapticIn <= 0.f; _hapticIn += kHapticPeriod) engine::Haptics::Play(engine::HapticType::Medium);
}

// --- auto-click ----------------------------------------------------------------------------

void PopUpController::OpenAutoClickPopUp() {
  // Tested before the once-per-installation flag, so a deferred announcement meets that check when
  // it is replayed.
  if (_isMerging) {
    _isAutoClicking = true;
    return;
  }
  EventManager::CancelSpeedUpTextShowCounter.Raise();
  GlobalPersistData& global = GlobalPersistData::Instance();
  if (global.IsAutoClickPopUpShown) return;  // once per installation
  Log(kAutoClickId, true);
  Show(_refs.BlackPanel, true);
  Show(_refs.autoClickPopUpController, true);
  ShowPanels(false);
  Freeze();
  global.IsAutoClickPopUpShown = true;
}

void PopUpController::ClaimAutoClickBoost() { ShowRewardedAd(kAutoClickId, &PopUpController::UseAutoClickBoost); }

void PopUpController::UseAutoClickBoost() {
  // The video's answer can arrive after the pop-up has closed; then no boost is given.
  if (!autoClickOpen()) return;
  Unfreeze();
  BoostManager* boosts = _refs.boostManager.Get();
  const float d = boosts ? boosts->times().autoClickUseDuration : OfferTimes{}.autoClickUseDuration;
  EventManager::UseAutoClickBoost.Raise(d);
  ShowPanels(true);
  Show(_refs.autoClickPopUpController, false);
  Show(_refs.BlackPanel, false);
  if (boosts) boosts->AutoClickButtonToggle(false);
  // The same d that was raised with the event, so Update returns the button after the time the
  // boost was asked to run.
  _claimedAutoClickLeft = d;
  _hapticIn = kHapticPeriod;
}

void PopUpController::NoThanksAutoClickOffer() {
  if (!autoClickOpen()) return;
  ShowPanels(true);
  Show(_refs.autoClickPopUpController, false);
  Show(_refs.BlackPanel, false);
  EventManager::OnSpeedUpNoThanksButton.Raise();
  Unfreeze();
  Log(kAutoClickId, false);
}

// --- bonus turret --------------------------------------------------------------------------

void PopUpController::SetIsMerging() { _isMerging = true; }

void PopUpController::OpenBonusTurretPopUp(int turretLevel) {
  EventManager::CancelSpeedUpTextShowCounter.Raise();
  Brevant::WaitAndAction(*this, kBonusDelay, [this, turretLevel] { ShowBonusTurretPopUp(turretLevel); });
}

// p falls by 0.25 a level and stops at 0.2: level 3 gives 0.75 and +20%, level 5 gives 0.25 and
// +60%. Level 6 would reach 0 and divide by it, so the floor of 0.2 holds it and later levels at
// +75%.
std::string PopUpController::IncomeText(int turretLevel) {
  const float p = std::max(1.5f - 0.25f * static_cast<float>(turretLevel), 0.2f);
  char text[32];
  std::snprintf(text, sizeof text, "+%.0f%% INCOME", std::round(15.f / p));
  return text;
}

void PopUpController::ShowBonusTurretPopUp(int turretLevel) {
  EventManager::OnBonusTurretNoThanksButton.Raise();
  Log(kBonusTurretId, true);
  Show(_refs.BlackPanel, true);
  _bonusLevel = turretLevel;
  if (engine::Text* line = _refs.bonusTurretIncomePercentage.Get()) line->SetText(IncomeText(turretLevel));
  if (engine::ModelSlot* slot = _refs.turretHolder.Get()) {
    const int last = static_cast<int>(LasersListInAsset.size()) - 1;
    // Models start at level 2. With five models, level 4 picks index 2, and level 9 is held at
    // index 4 and logged as level 6. The inner max keeps the upper bound from being -1 on an empty
    // list, because std::clamp needs its bounds in order.
    const int index = std::clamp(turretLevel - 2, 0, std::max(last, 0));
    if (last < 0) {
      engine::Log::Warning("No pop-up turret models; the bonus offer shows without one");
      slot->Clear();
    } else {
      if (index != turretLevel - 2)
        engine::Log::Warning("No pop-up model for turret level " + std::to_string(turretLevel) + "; level " +
                             std::to_string(index + 2) + " shown");
      slot->Show(*LasersListInAsset[static_cast<size_t>(index)]);
    }
    // It plays while the game is frozen: every tween here runs in real time.
    slot->transform().SetLocalEulerAngles({0.f, kModelTurn, 0.f});
    slot->spin = true;
    slot->spinSpeed = kModelSpin;
    slot->transform().SetLocalScale(glm::vec3(0.f));
    // A pop-in still running from an earlier offer would go on writing the same scale.
    _modelPop.Kill();
    _modelPop = engine::Tweens::Scale(slot->transform(), 1.f, 0.5f).SetEase(engine::Ease::OutBack).SetUpdate(true);
  }
  ShowPanels(false);
  Show(_refs.bonusTurretPopUpController, true);
  Freeze();
}

void PopUpController::ClaimBonusTurretBoost() { ShowRewardedAd(kBonusTurretId, &PopUpController::UseBonusTurretBoost); }

void PopUpController::UseBonusTurretBoost() {
  if (!bonusTurretOpen()) return;
  _isMerging = false;
  Unfreeze();
  if (BoostManager* boosts = _refs.boostManager.Get()) boosts->UseBonusTurretBoost();
  ClearModel();
  ShowPanels(true);
  Show(_refs.BlackPanel, false);
  Show(_refs.bonusTurretPopUpController, false);
  if (_isAutoClicking) {
    _isAutoClicking = false;
    // Comes last: _isMerging must already be false or the call would be deferred again, and the
    // Show calls above would undo the black panel and hidden HUD that the new pop-up sets.
    OpenAutoClickPopUp();
  }
}

void PopUpController::NoThanksBonusTurret() {
  if (!bonusTurretOpen()) return;
  ClearModel();
  ShowPanels(true);
  Show(_refs.bonusTurretPopUpController, false);
  Show(_refs.BlackPanel, false);
  EventManager::OnBonusTurretNoThanksButton.Raise();
  Log(kBonusTurretId, false);
  _isMerging = false;
  Unfreeze();
  if (_isAutoClicking) {
    _isAutoClicking = false;
    // Unlike after a claim, the waiting pop-up comes kDeferredAutoClickDelay later, not within
    // this call.
    Brevant::WaitAndAction(*this, kDeferredAutoClickDelay, [this] { OpenAutoClickPopUp(); });
  }
}

// --- parts ---------------------------------------------------------------------------------

bool PopUpController::autoClickOpen() const {
  // The object's own active flag is the only record that the pop-up is open; hiding the object by
  // other means counts as closing it.
  const engine::GameObject* popUp = _refs.autoClickPopUpController.Get();
  return popUp && popUp->activeSelf();
}

bool PopUpController::bonusTurretOpen() const {
  const engine::GameObject* popUp = _refs.bonusTurretPopUpController.Get();
  return popUp && popUp->activeSelf();
}

void PopUpController::ShowPanels(bool hudShown) {
  Show(_refs.incrementalsUi, hudShown);
  Show(_refs.boostUi, hudShown);
}

void PopUpController::Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

void PopUpController::Freeze() {
  // A second ticket would overwrite the first, which could then no longer be closed from here.
  if (!PauseRegistry::IsOpen(_pause)) _pause = PauseRegistry::Open("OfferPopUp");
}

void PopUpController::Unfreeze() {
  PauseRegistry::Close(_pause);
  _pause = PauseRegistry::kNoTicket;
}

void PopUpController::ClearModel() {
  _modelPop.Kill();
  if (engine::ModelSlot* slot = _refs.turretHolder.Get()) slot->Clear();
}

// Gets true when a pop-up opens and false when it is declined; a claim logs nothing more.
void PopUpController::Log(const char* id, bool isClaimed) {
  if (_settings.logPopUp) _settings.logPopUp(id, isClaimed);
}

void PopUpController::ShowRewardedAd(const char* logId, void (PopUpController::*onWatched)()) {
  if (!_settings.displayRewardedAd) {
    EventManager::OnAdIsNotReady.Raise();
    return;
  }
  // The video may outlast this component, so the callback holds a Ref and not this. An unwatched
  // video calls nothing, which leaves the pop-up as it was.
  engine::Ref<PopUpController> self = RefTo(this);
  _settings.displayRewardedAd(logId, [self, onWatched](bool watched) {
    if (PopUpController* popUps = self.Get(); popUps && watched) (popUps->*onWatched)();
  });
}

}  // namespace game
