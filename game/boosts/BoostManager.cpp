/*
 * Connects event channels, buttons and rewarded videos to four offer parts that hold the rules.
 * OnEnable subscribes and binds, and OnDisable undoes both; Start builds the parts from the offer
 * times and restores them, and until it has run _started makes the channel handlers drop what they
 * receive. A press on a video button goes through ShowRewardedAd, whose callback hands the reward
 * to the part, while the money button goes straight to UseSpecialTurretBoost. Update passes the
 * frame's game time to the parts that have a timer.
 */
#include "game/boosts/BoostManager.h"

#include <string>

#include "engine/platform/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/core/EventManager.h"
#include "game/fleet/LevelManager.h"

namespace game {
namespace {

void Bind(const engine::Ref<engine::Button>& button, std::function<void()> handler) {
  if (engine::Button* b = button.Get()) b->onClick.AddListener(std::move(handler));
}

// Drops all listeners of the button, also those added by other code, so a handler hung on one of
// these buttons from elsewhere does not outlive a disable.
void Unbind(const engine::Ref<engine::Button>& button) {
  if (engine::Button* b = button.Get()) b->onClick.RemoveAllListeners();
}

}  // namespace

BoostManager::BoostManager(References references, Settings settings)
    : _refs(std::move(references)), _settings(std::move(settings)) {}

// May run before Start, while the parts are still default-made; the _started checks in the
// handlers cover that. A subscription added here needs its twin in OnDisable, with the same
// channel and handler, or the channel would go on calling a disabled component.
void BoostManager::OnEnable() {
  EventManager::OnBonusTurretNoThanksButton.Subscribe(this, &BoostManager::OnNoThanksBonusTurret);
  EventManager::OnSpeedUpNoThanksButton.Subscribe(this, &BoostManager::OnOpenAutoClickButton);
  EventManager::OnAutoClickOfferShow.Subscribe(this, &BoostManager::OnOpenAutoClickButton);
  EventManager::OnIncomeOfferShow.Subscribe(this, &BoostManager::OnIncomeOfferShow);
  EventManager::OnIncrementalUpgrade.Subscribe(this, &BoostManager::OnIncrementalUpgrade);
  EventManager::OnReachedTurret.Subscribe(this, &BoostManager::OnReachedTurret);
  EventManager::OnIncomeChange.Subscribe(this, &BoostManager::OnIncomeChange);
  EventManager::OnSpecialTurretOfferShow.Subscribe(this, &BoostManager::OnSpecialTurretOfferShow);
  EventManager::OnAppQuit.Subscribe(this, &BoostManager::OnSaveCoolDown);
  EventManager::OnWatchPlayerButtonClick.Subscribe(this, &BoostManager::OnSaveCoolDown);
  BindButtons();
}

void BoostManager::OnDisable() {
  EventManager::OnBonusTurretNoThanksButton.Unsubscribe(this, &BoostManager::OnNoThanksBonusTurret);
  EventManager::OnSpeedUpNoThanksButton.Unsubscribe(this, &BoostManager::OnOpenAutoClickButton);
  EventManager::OnAutoClickOfferShow.Unsubscribe(this, &BoostManager::OnOpenAutoClickButton);
  EventManager::OnIncomeOfferShow.Unsubscribe(this, &BoostManager::OnIncomeOfferShow);
  EventManager::OnIncrementalUpgrade.Unsubscribe(this, &BoostManager::OnIncrementalUpgrade);
  EventManager::OnReachedTurret.Unsubscribe(this, &BoostManager::OnReachedTurret);
  EventManager::OnIncomeChange.Unsubscribe(this, &BoostManager::OnIncomeChange);
  EventManager::OnSpecialTurretOfferShow.Unsubscribe(this, &BoostManager::OnSpecialTurretOfferShow);
  EventManager::OnAppQuit.Unsubscribe(this, &BoostManager::OnSaveCoolDown);
  EventManager::OnWatchPlayerButtonClick.Unsubscribe(this, &BoostManager::OnSaveCoolDown);
  ClearButtons();
}

// The panel rebuilt from the saved flags; the parts are made here, once the scene's offer
// scheduler (which holds the times) is awake.
void BoostManager::Start() {
  // Without a times source the defaults of OfferTimes are used; Mended is applied to either, and
  // the parts below are built from its result.
  _times = (_settings.offerTimes ? _settings.offerTimes() : OfferTimes{}).Mended();
  _autoClick = AutoClickOffer(_refs.autoClick);
  _income = IncomeOffer(_refs.income, {_times.incomeDisplayDuration, _times.incomeDisplayPeriod, _times.incomeUseDuration});
  // The route is looked up at the moment of the spawn and not captured here; with no LevelManager
  // the callback answers false.
  _specialTurret = SpecialTurretOffer(
      _refs.specialTurret, {_times.specialTurretDisplayPeriod, _times.specialTurretUseDuration},
      [] {
        LevelManager* levels = LevelManager::Instance();
        return levels && levels->SpawnSpecialLaser();
      },
      _settings.resetFreeOffers);
  // The folder number is the scene's build index less one: with the default folder, build index 3
  // loads "UiTurrets/BoostUiTurrets/Level_2". Changing the build order therefore changes which
  // models are offered.
  const int folder = engine::SceneManager::Get().GetActiveScene().buildIndex() - 1;
  auto models = engine::Resources::LoadAll<engine::Prefab>(_settings.modelsFolder + std::to_string(folder));
  if (models.empty()) engine::Log::Warning("No bonus turret models in " + _settings.modelsFolder + std::to_string(folder));
  _bonusTurret = BonusTurretOffer(_refs.bonusTurret, std::move(models), [](int level) {
    if (LevelManager* levels = LevelManager::Instance()) levels->SpawnNewLaser(0.1, level, false, false);
  });
  // Set before the restores, so a channel raised while a part restores itself already reaches the
  // parts, which all exist by now.
  _started = true;

  _specialTurret.Restore();
  _income.Restore();
  _bonusTurret.Restore();
  _autoClick.Restore();
}

// The bonus turret has no Tick: it changes with levels reached, claims and refusals, not with
// time.
void BoostManager::Update() {
  const float dt = engine::Time::deltaTime();
  _autoClick.Tick(dt);
  _income.Tick(dt);
  _specialTurret.Tick(dt);
}

void BoostManager::OnDestroy() { _income.End(); }

void BoostManager::ClaimAutoClickBoost() {
  ShowRewardedAd("rw_AutoClick", [this] { _autoClick.UseAutoClickBoost(_times.autoClickUseDuration); });
}

void BoostManager::ClaimIncomeBoost() {
  ShowRewardedAd("rw_Income", [this] { _income.UseIncomeBoost(); });
}

// Free here means paid for with the video; the money button passes false. A refusal after the
// video is logged in UseSpecialTurretBoost and its reason goes no further.
void BoostManager::ClaimSpecialTurretBoost() {
  ShowRewardedAd("rw_SpecialTurret", [this] { UseSpecialTurretBoost(true); });
}

void BoostManager::ClaimBonusTurretBoost() {
  ShowRewardedAd("rw_BonusTurret", [this] { UseBonusTurretBoost(); });
}

std::optional<std::string> BoostManager::UseSpecialTurretBoost(bool isFree) {
  auto refused = _specialTurret.UseSpecialTurretBoost(isFree);
  if (refused) engine::Log::Warning("Special turret refused: " + *refused);
  return refused;
}

void BoostManager::UseBonusTurretBoost() { _bonusTurret.UseBonusTurretBoost(); }

void BoostManager::AutoClickButtonToggle(bool toggle) { _autoClick.AutoClickButtonToggle(toggle); }

void BoostManager::BindButtons() {
  Bind(_refs.income.incomeButton, [this] { ClaimIncomeBoost(); });
  Bind(_refs.autoClick.autoClickButton, [this] { ClaimAutoClickBoost(); });
  Bind(_refs.specialTurret.freeSpecialTurretButton, [this] { ClaimSpecialTurretBoost(); });
  Bind(_refs.specialTurret.specialTurretButton, [this] { UseSpecialTurretBoost(false); });
  Bind(_refs.bonusTurret.bonusTurretButton, [this] { ClaimBonusTurretBoost(); });
}

void BoostManager::ClearButtons() {
  Unbind(_refs.income.incomeButton);
  Unbind(_refs.autoClick.autoClickButton);
  Unbind(_refs.specialTurret.freeSpecialTurretButton);
  Unbind(_refs.specialTurret.specialTurretButton);
  Unbind(_refs.bonusTurret.bonusTurretButton);
}

// The video may end after this scene is gone: the reward then goes nowhere.
void BoostManager::ShowRewardedAd(const std::string& logId, std::function<void()> onWatched) {
  // With no video source set, the claim ends here with the not-ready notice and no reward.
  if (!_settings.displayRewardedAd) {
    EventManager::OnAdIsNotReady.Raise();
    return;
  }
  // The reward functions hold a raw pointer to this component, so this reference is tested before
  // one is called.
  engine::Ref<BoostManager> self = RefTo(this);
  _settings.displayRewardedAd(logId, [self, onWatched = std::move(onWatched)](bool watched) {
    if (watched && self) onWatched();
  });
}

void BoostManager::OnNoThanksBonusTurret() {
  if (_started) _bonusTurret.NoThanksBonusTurret();
}
void BoostManager::OnOpenAutoClickButton() {
  if (_started) _autoClick.OpenAutoClickButton();
}
void BoostManager::OnIncomeOfferShow() {
  if (_started) _income.OpenIncomeOffer();
}
// An upgrade rechecks both turret offers; a change of income goes to the special turret alone, the
// one that can also be bought for money.
void BoostManager::OnIncrementalUpgrade() {
  if (!_started) return;
  _bonusTurret.CheckBonusTurretCanClick();
  _specialTurret.CheckSpecialTurret();
}
void BoostManager::OnReachedTurret(int level) {
  if (_started) _bonusTurret.ReachedNewTurret(level);
}
void BoostManager::OnIncomeChange() {
  if (_started) _specialTurret.CheckSpecialTurret();
}
void BoostManager::OnSpecialTurretOfferShow() {
  if (_started) _specialTurret.OpenSpecialTurretUi();
}
void BoostManager::OnSaveCoolDown() {
  if (_started) _specialTurret.SaveCoolDown();
}

}  // namespace game
