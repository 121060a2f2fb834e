/*
 * Draws the map HUD and passes on its presses. Money, upgrade and income events lead to
 * SetIncrementalUI, which rewrites the prices and lets each upgrade row take its look from
 * UpgradeRules; a stored digest of the inputs lets small money changes skip that redraw. Awake
 * prepares the widgets, OnEnable attaches events and listeners, and Start fills the labels and
 * decides whether the next-map button buys or just moves forward. It also runs the idle hint's
 * timer, the income rows of other maps, the vibration switch and the apology panel with its pause.
 */
#include "game/ui/InGameUIManager.h"

#include <type_traits>

#include "engine/platform/Haptics.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceForms.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimator.h"
#include "game/boosts/GodController.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalPersistData.h"
#include "game/core/LevelPersistData.h"
#include "game/core/RemoteManager.h"
#include "game/fleet/IncrementalManager.h"
#include "game/fleet/LevelManager.h"
#include "game/fleet/UpgradeRules.h"
#include "game/publisher/Orvix.h"
#include "game/publisher/Params.h"
#include "game/publisher/RemoteConfig.h"
#include "game/ui/FreeUpgradeHandlers.h"
#include "game/ui/HudTexts.h"
#include "game/ui/ScreenReader.h"

namespace game {
namespace {

constexpr int kLastMap = GlobalPersistData::kLastMap;  // the map with no next-map button

// Like the helpers after it, this treats an unset reference as nothing to do, so a scene may leave
// a widget out without each caller testing for it.
void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.Get()) t->SetText(text);
}

void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
// A GameObject is switched directly, any other component through the object it sits on. The if
// constexpr drops the branch that would not compile for T.
template <class T>
void SetShown(const engine::Ref<T>& ref, bool shown) {
  if (T* c = ref.Get()) {
    if constexpr (std::is_same_v<T, engine::GameObject>)
      c->SetActive(shown);
    else
      c->gameObject().SetActive(shown);
  }
}
// Reads the object's own flag, so a widget under a hidden parent can still count as shown. An
// unset reference counts as hidden.
template <class T>
bool IsShown(const engine::Ref<T>& ref) {
  if (T* c = ref.Get()) {
    if constexpr (std::is_same_v<T, engine::GameObject>)
      return c->activeSelf();
    else
      return c->gameObject().activeSelf();
  }
  return false;
}

// Gives null both for no component and for an object without a parent; the GameObject form of
// SetShown accepts that.
engine::GameObject* ParentOf(engine::Component* c) {
  if (!c) return nullptr;
  engine::Transform* parent = c->transform().parent();
  return parent ? &parent->gameObject() : nullptr;
}

engine::Image* FaceOf(engine::Button* button) {
  return button ? button->gameObject().GetComponent<engine::Image>() : nullptr;
}

// An upgrade button's enabled or disabled look: interactable with its own look, or greyed.
void SetLook(engine::Button* button, bool enabled, engine::UiMaterial greyMat) {
  if (!button) return;
  button->interactable = enabled;
  if (engine::Image* face = FaceOf(button)) face->SetMaterial(enabled ? engine::UiMaterial::Normal : greyMat);
}

engine::UiAnimator* AnimatorOf(const engine::Ref<engine::Button>& button) {
  return button ? button->gameObject().GetComponent<engine::UiAnimator>() : nullptr;
}

// Turns null into an empty Ref, so the result of a lookup can be stored without a test.
template <class T>
engine::Ref<T> RefOf(T* c) {
  return c ? c->RefTo(c) : engine::Ref<T>();
}

// Writes the map number into a row's badge, when the row has one.
void SetRowMapNumber(engine::GameObject& row, int map) {
  engine::Transform* badge = row.transform().Find(InGameUIManager::kRowMapNumberName);
  if (!badge) return;
  if (auto* label = badge->gameObject().GetComponentInChildren<engine::Text>(true)) {
    label->gameObject().SetName("map_number_" + std::to_string(map));
    label->SetText(std::to_string(map));
  }
}

}  // namespace

// The paid upgrades drawn the same way, from the rules' standing: {button, free twin, price
// label, action, cap label, free twin's animator, route lock}.
struct InGameUIManager::UpgradeRow {
  // The widgets are named by pointers to members, so one static table serves any instance;
  // _refs.*row.button picks the real widget when the row is drawn.
  engine::Ref<engine::Button> References::*button;
  engine::Ref<engine::Button> References::*freeTwin;
  engine::Ref<engine::Text> References::*priceLabel;
  HudAction action;
  const char* capLabel;  // nullptr: no cap
  engine::Ref<engine::UiAnimator> InGameUIManager::*freeAnimator;
  bool routeLock = false;  // the merge: a red face and a lock badge while only routes are missing
};

// Awake and MergeStateChanged reach the merge by kMergeRow, so that index must follow if rows are
// moved or inserted. The stamina label carries the turret price and the speed label the route
// price, the same pairing SetIncrementalUI writes.
const InGameUIManager::UpgradeRow InGameUIManager::kUpgradeRows[] = {
    {&References::addLaserButton, &References::adAddLaserButton, &References::staminaUpgradeMoney,
     HudAction::AddTurret, HudTexts::kMaxTurret, &InGameUIManager::_freeAddLaserAnim},
    {&References::addRouteButton, &References::adAddRouteButton, &References::speedUpgradeMoney, HudAction::AddRoute,
     HudTexts::kMaxRoute, &InGameUIManager::_freeAddRouteAnim},
    {&References::incomeButton, &References::adIncomeButton, &References::incomeUpgradeMoney, HudAction::Income,
     HudTexts::kMaxIncome, &InGameUIManager::_freeIncomeAnim},
    {&References::mergeButton, &References::adMergeButton, &References::mergeUpgradeMoney, HudAction::Merge, nullptr,
     &InGameUIManager::_freeMergeAnim, true},
};

InGameUIManager::InGameUIManager(References references) : _refs(std::move(references)) {}

// Searches on first use and again whenever the cached Ref has become empty, so a manager that
// appears later is still found.
IncrementalManager* InGameUIManager::incrementalManager() {
  if (!_incrementalManager)
    _incrementalManager = RefOf(engine::SceneManager::Get().FindObjectOfType<IncrementalManager>());
  return _incrementalManager.Get();
}

void InGameUIManager::Awake() {
  incrementalManager();
  _freeAddLaserAnim = RefOf(AnimatorOf(_refs.adAddLaserButton));
  _freeAddRouteAnim = RefOf(AnimatorOf(_refs.adAddRouteButton));
  _freeIncomeAnim = RefOf(AnimatorOf(_refs.adIncomeButton));
  _freeMergeAnim = RefOf(AnimatorOf(_refs.adMergeButton));
  _animator = RefOf(gameObject().GetComponent<engine::UiAnimator>());

  DrawUpgradeRow(kUpgradeRows[kMergeRow], Standing::Unavailable);  // until the roster has spoken
  // Drops whatever listeners the button came with. This has to happen before AddButtonListeners,
  // or it would remove the map change as well.
  if (engine::Button* next = _refs.nextMapButton.Get()) next->onClick.RemoveAllListeners();

  RemoteConfig& remote = RemoteConfig::GetInstance();
  SetShown(ParentOf(_refs.incomeRateText.Get()), remote.GetBool("Show_Income_Rate", true));

  engine::Slider* slider = _refs.vibrationSlider.Get();
  // The remote flag outranks the player's own choice. When it is off the slider's holder is hidden
  // and haptics are silenced, but the stored HapticMode is not written, so the choice applies
  // again once the flag is back on.
  if (remote.GetBool("Haptic_Enable", true)) {
    const bool on = engine::PreferenceForms::GetBool("HapticMode", true);
    if (slider) slider->SetValueWithoutNotify(on ? 1.f : 0.f);
    engine::Haptics::SetEnabled(on);
  } else {
    SetShown(ParentOf(slider), false);
    if (slider) slider->SetValueWithoutNotify(0.f);
    engine::Haptics::SetEnabled(false);
  }
}

void InGameUIManager::OnEnable() {
  Subscribe();
  AddButtonListeners();
  if (_idleArmed) ArmIdleTimer();  // routines end with a deactivation; the count starts again
}

void InGameUIManager::OnDisable() {
  Unsubscribe();
  RemoveButtonListeners();
  _idleTimer = 0;  // the engine has stopped it
}

// Has to match Unsubscribe pair for pair. OnIncomeChange has two receivers: SyncMoney for the
// counter and the buttons, CalculateIncomeRate for the rate label.
void InGameUIManager::Subscribe() {
  EventManager::OnIncrementalUpgrade.Subscribe(this, &InGameUIManager::UpdateMoneyText);
  EventManager::OnMoneyChanged.Subscribe(this, &InGameUIManager::MoneyChanged);
  EventManager::OnIncomeChange.Subscribe(this, &InGameUIManager::SyncMoney);
  EventManager::OnIncomeChange.Subscribe(this, &InGameUIManager::CalculateIncomeRate);
  EventManager::OnMergeButtonActive.Subscribe(this, &InGameUIManager::MergeStateChanged);
  EventManager::OnMouseInput.Subscribe(this, &InGameUIManager::InvokeTapToSpeedUp);
  EventManager::CancelSpeedUpTextShowCounter.Subscribe(this, &InGameUIManager::CloseTapToSpeedUp);
  EventManager::OpenIncrementalOffer.Subscribe(this, &InGameUIManager::SetIncrementalOfferStatus);
  EventManager::OnTutoCompleted.Subscribe(this, &InGameUIManager::OpenLeaderButton);
  EventManager::OpenInGameUI.Subscribe(this, &InGameUIManager::OpenInGameUI);
  EventManager::OpenTurretCanvasButton.Subscribe(this, &InGameUIManager::OpenTurretCanvasButton);
  EventManager::OnApologized.Subscribe(this, &InGameUIManager::ApologizeUsers);
}

void InGameUIManager::Unsubscribe() {
  EventManager::OnIncrementalUpgrade.Unsubscribe(this, &InGameUIManager::UpdateMoneyText);
  EventManager::OnMoneyChanged.Unsubscribe(this, &InGameUIManager::MoneyChanged);
  EventManager::OnIncomeChange.Unsubscribe(this, &InGameUIManager::SyncMoney);
  EventManager::OnIncomeChange.Unsubscribe(this, &InGameUIManager::CalculateIncomeRate);
  EventManager::OnMergeButtonActive.Unsubscribe(this, &InGameUIManager::MergeStateChanged);
  EventManager::OnMouseInput.Unsubscribe(this, &InGameUIManager::InvokeTapToSpeedUp);
  EventManager::CancelSpeedUpTextShowCounter.Unsubscribe(this, &InGameUIManager::CloseTapToSpeedUp);
  EventManager::OpenIncrementalOffer.Unsubscribe(this, &InGameUIManager::SetIncrementalOfferStatus);
  EventManager::OnTutoCompleted.Unsubscribe(this, &InGameUIManager::OpenLeaderButton);
  EventManager::OpenInGameUI.Unsubscribe(this, &InGameUIManager::OpenInGameUI);
  EventManager::OpenTurretCanvasButton.Unsubscribe(this, &InGameUIManager::OpenTurretCanvasButton);
  EventManager::OnApologized.Unsubscribe(this, &InGameUIManager::ApologizeUsers);
}

// Runs at each enable and is undone at each disable, so switching the HUD off and on does not
// double a listener.
void InGameUIManager::AddButtonListeners() {
  if (engine::Button* b = _refs.privacyButton.Get()) b->onClick.AddListener([this] { DirectPrivacy(); });
  if (engine::Button* b = _refs.leaderBoardButton.Get()) b->onClick.AddListener([this] { OnLeaderButtonClick(); });
  // The map changes are looked up at the press: the scene's GameManager, whenever it woke.
  // On an earlier map the next-map button moves forward instead of buying (set at the first
  // frame, and kept when the HUD is switched off and on again).
  if (engine::Button* b = _refs.nextMapButton.Get())
    b->onClick.AddListener([this] {
      if (GameManager* game = GameManager::Instance()) _isInPreviousLevel ? game->LoadNextLevel() : game->NextLevel();
    });
  if (engine::Button* b = _refs.previousMapButton.Get())
    b->onClick.AddListener([] {
      if (GameManager* game = GameManager::Instance()) game->LoadPreviousLevel();
    });
  // The free twins ask for a video; a finished one grants the row's upgrade.
  for (const UpgradeRow& row : kUpgradeRows)
    if (engine::Button* b = (_refs.*row.freeTwin).Get())
      b->onClick.AddListener([action = row.action] { FreeUpgradeHandlers::Display(action); });
}

void InGameUIManager::RemoveButtonListeners() {
  // Must name each button that AddButtonListeners touches, the four free twins included. A button
  // left out would run its action twice after the next enable.
  for (const auto* ref :
       {&_refs.privacyButton, &_refs.adAddLaserButton, &_refs.adAddRouteButton, &_refs.adIncomeButton,
        &_refs.adMergeButton, &_refs.nextMapButton, &_refs.leaderBoardButton, &_refs.previousMapButton})
    if (engine::Button* b = ref->Get()) b->onClick.RemoveAllListeners();
}

void InGameUIManager::Start() {
  const GlobalPersistData& global = GlobalPersistData::Instance();
  SetText(_refs.levelText, HudTexts::Level(global.CurrentLevel));
  if (RemoteManager* remote = RemoteManager::Instance())
    SetText(_refs.nextMapCost, HudTexts::Money(remote->NextMapCost));

  // This call may bring up free buttons, so hiding them has to come after it.
  SetIncrementalUI();
  HideFreeButtons();
  _drawnButtons.reset();  // the free buttons just hidden come back at the next money change
  ArmIdleTimer();
  BuildMapNavigation();

  // On a map below the highest one reached the next map is already owned, for example map 2 with 4
  // reached, so the price goes and the button opens. SetIncrementalUI above ran with the flag
  // still false and drew the buying look; this block replaces it, and later redraws leave the
  // button alone.
  if (global.CurrentLevel < global.MaxReachedLevel) {
    SetShown(_refs.nextMapCost, false);
    if (engine::Button* next = _refs.nextMapButton.Get()) {
      next->interactable = true;
      if (engine::Image* face = FaceOf(next)) face->sprite = _refs.nextMapUnLocked;
    }
    _isInPreviousLevel = true;  // the next-map listener now moves forward
  }

  engine::Button* blackPanel = _refs.leaderBoardBlackPanelButton.Get();
  if (global.IsTutoShown || _isInPreviousLevel) {
    if (blackPanel) blackPanel->interactable = true;
    OpenLeaderButton();
  } else {
    // The button comes back with the OpenTurretCanvasButton event.
    SetShown(_refs.openTurretCanvasButton, false);
    if (blackPanel) blackPanel->interactable = false;
  }
}

void InGameUIManager::BuildMapNavigation() {
  const GlobalPersistData& global = GlobalPersistData::Instance();
  engine::GameObject* currentRow = ParentOf(_refs.incomeRateText.Get());
  if (currentRow) SetRowMapNumber(*currentRow, global.CurrentLevel);

  // On map 1 there is nowhere to go back to, and the method ends before building any row, even
  // when later maps have been reached.
  if (global.CurrentLevel < 2 || global.MaxReachedLevel < 2) {
    SetShown(_refs.previousMapButton, false);
    return;
  }
  if (global.CurrentLevel == kLastMap) SetShown(_refs.nextMapButton, false);
  SetShown(_refs.previousMapButton, true);
  SetShown(_refs.dropdownArrowHolder, true);
  // Each new row is put at index 0, so counting down leaves them in rising order. With 4 maps
  // reached and map 2 current, rows 4, 3 and 1 are added and end up as 1, 3, 4; the current row's
  // index of 1 then fits it between 1 and 3.
  for (int map = global.MaxReachedLevel; map >= 1; --map)
    if (map != global.CurrentLevel) AddPreviousIncomeRow(map);
  if (currentRow) currentRow->transform().SetSiblingIndex(global.CurrentLevel - 1);
}

void InGameUIManager::AddPreviousIncomeRow(int map) {
  engine::GameObject* holder = _refs.leftSideUIPanelHolder.Get();
  if (!holder || !_refs.incomeRatePreviousHolder) return;
  // A record of its own, so that reading another map's file leaves the running map's
  // LevelPersistData instance alone. The row is made even when the read fails, so the map keeps
  // its place in the list.
  LevelPersistData record;
  if (!LevelPersistData::ReadFile(LevelPersistData::PathFor(std::to_string(map)), record))
    engine::Log::Warning("No record file for bought map " + std::to_string(map) +
                         "; its income row shows nothing earned");

  engine::GameObject& row = engine::Instantiate(*_refs.incomeRatePreviousHolder, &holder->transform());
  row.SetName("income_row_map_" + std::to_string(map));
  row.SetTag(kPanelTag);
  if (auto* label = row.GetComponentInChildren<engine::Text>(true)) {
    label->gameObject().SetName("income_rate_map_" + std::to_string(map));
    label->SetText(HudTexts::Rate(record.IncomeRate));
  }
  SetRowMapNumber(row, map);
  // Rows start hidden; OnClickDropdownIncomeRate shows and hides them.
  row.SetActive(false);
  row.transform().SetSiblingIndex(0);
  _previousIncomeRateList.push_back(row.ref());
}

// The full redraw of money, prices and buttons. It stores the money and the digest it draws from,
// so that MoneyChanged and SyncMoney can tell later whether anything differs. Without a
// RemoteManager there are no prices, and only the money counter is written.
void InGameUIManager::SetIncrementalUI() {
  const float money = GlobalPersistData::Instance().CurrentMoney;
  SetText(_refs.playerMoney, HudTexts::Money(money));
  _drawnMoney = money;
  _drawnButtons = CurrentButtonInputs();
  ++_buttonRedraws;
  RemoteManager* remote = RemoteManager::Instance();
  if (!remote) return;
  // Plain prices go in first, because CheckIncrementalSprites at the end may replace them with a
  // cap label or the route notice. In the reverse order the prices would wipe those words out.
  SetText(_refs.staminaUpgradeMoney, HudTexts::Price(remote->LaserUpgradeCost));
  SetText(_refs.speedUpgradeMoney, HudTexts::Price(remote->RouteUpgradeCost));
  SetText(_refs.incomeUpgradeMoney, HudTexts::Price(remote->IncomeUpgradeCost));
  SetText(_refs.mergeUpgradeMoney, HudTexts::Price(remote->MergeUpgradeCost));

  LevelManager* levels = LevelManager::Instance();
  // No map change while a merge runs; the button's price line says why.
  const bool merging = levels && levels->isMerging();
  // On an earlier map the button moves forward at no cost, so neither a lock nor a price may come
  // back here.
  if (!_isInPreviousLevel) {
    if (engine::Button* next = _refs.nextMapButton.Get()) {
      // Having exactly the price is enough: 500 held against a cost of 500 unlocks the button,
      // unless a merge is running.
      const bool affordable = remote->NextMapCost <= money && !merging;
      if (engine::Image* face = FaceOf(next)) face->sprite = affordable ? _refs.nextMapUnLocked : _refs.nextMapLocked;
      next->interactable = affordable;
    }
    SetText(_refs.nextMapCost, merging ? std::string(HudTexts::kMerging) : HudTexts::Money(remote->NextMapCost));
  }

  CheckIncrementalSprites();
}

void InGameUIManager::CheckIncrementalSprites() {
  if (!RemoteManager::Instance()) return;
  for (const UpgradeRow& row : kUpgradeRows) DrawUpgradeRow(row, UpgradeRules::Judge(row.action));
}

// Draws one row from its standing. The paid button works only when affordable. Its free twin is
// hidden when the upgrade can be paid for or the rules say the twin does not fit; otherwise it is
// offered, provided offers are switched on.
void InGameUIManager::DrawUpgradeRow(const UpgradeRow& row, Standing standing) {
  engine::Button* button = (_refs.*row.button).Get();
  engine::Button* freeTwin = (_refs.*row.freeTwin).Get();
  SetLook(button, standing == Standing::Affordable, _refs.greyMat);
  if (standing == Standing::AtCap && row.capLabel) SetText(_refs.*row.priceLabel, row.capLabel);
  // Comes after SetLook and the cap text, since it may replace the grey material and the price
  // label they have just set.
  if (row.routeLock) DrawRouteLock(row, standing);
  if (standing == Standing::Affordable || !UpgradeRules::FreeTwinFits(row.action))
    HideFreeButton(freeTwin);
  else if (_shouldShowAdButtons)
    OfferFreeButton(freeTwin, (this->*row.freeAnimator).Get());
}

void InGameUIManager::DrawRouteLock(const UpgradeRow& row, Standing standing) {
  engine::Image* face = FaceOf((_refs.*row.button).Get());
  // The standing RouteLocked does not tell whether the money would suffice, so the price is
  // compared here as well; the red face and the badge need both.
  const bool affordable = GlobalPersistData::Instance().CurrentMoney >= UpgradeRules::Price(row.action);
  if (standing == Standing::Affordable) {
    if (face) face->sprite = _refs.mergeStandartIcon;
    SetShown(_refs.mergeLockIcon, false);
  } else if (standing == Standing::RouteLocked && affordable) {
    // Affordable but blocked only by missing routes: point at the turret screen, once.
    SetText(_refs.*row.priceLabel, HudTexts::kRouteNeeded);
    // SetLook has just greyed this face, and the red picture needs the normal material to show its
    // own colour.
    if (face) {
      face->SetMaterial(engine::UiMaterial::Normal);
      face->sprite = _refs.redMergeButton;
    }
    // The badge doubles as a memory. While it is up the pulse has already been started, so redraws
    // do not start it again; hiding the badge lets the next lock pulse once more.
    if (IsShown(_refs.mergeLockIcon)) return;
    if (engine::Button* turretButton = _refs.openTurretCanvasButton.Get()) {
      engine::Transform& t = turretButton->transform();
      engine::TweenManager::Get().KillTweensOf(t);
      t.SetLocalScale(glm::vec3(1.f));  // a pulse cut short would leave it swollen
      engine::Tweens::Scale(t, kTurretButtonPulseScale, kTurretButtonPulseSeconds)
          .SetLoops(kTurretButtonPulseLoops, engine::LoopType::Yoyo);
    }
    SetShown(_refs.mergeLockIcon, true);
  } else {
    SetShown(_refs.mergeLockIcon, false);
  }
}

// Condenses what the buttons depend on into bits and prices, so two states can be compared without
// drawing. If money goes from 120 to 130 against a price of 150, no bit for that price changes; at
// 150 it flips and a redraw follows. A new condition in the rules or in the row drawing needs an
// entry here, or the buttons will lag behind it.
InGameUIManager::ButtonInputs InGameUIManager::CurrentButtonInputs() const {
  ButtonInputs in;
  const RemoteManager* remote = RemoteManager::Instance();
  if (!remote) return in;
  const float money = GlobalPersistData::Instance().CurrentMoney;
  const LevelPersistData& level = LevelPersistData::Instance();
  const LevelManager* levels = LevelManager::Instance();
  // The third test asks whether two turret slots are still open: with a maximum of 10, a count of
  // 8 passes and 9 does not.
  const bool bits[] = {
      money >= remote->LaserUpgradeCost, level.LaserCount < level.MaxLaserCountLevel,
      level.LaserCount <= level.MaxLaserCountLevel - 2, money >= remote->RouteUpgradeCost,
      level.RouteCount < level.MaxRouteLevel, money >= remote->IncomeUpgradeCost,
      level.IncomeLevel < level.MaxIncomeLevel, money >= remote->MergeUpgradeCost,
      remote->NextMapCost <= money, levels != nullptr,
      levels && levels->ShouldMergeButtonActive, levels && levels->IsRouteLock, levels && levels->isMerging(),
      _shouldShowAdButtons, _isInPreviousLevel, true};
  // Entry i becomes bit i. The closing true sets a bit in each digest taken with a RemoteManager,
  // which tells it from the untouched one returned without.
  for (size_t i = 0; i < std::size(bits); ++i) in.flags |= bits[i] ? 1u << i : 0u;
  const float prices[] = {remote->LaserUpgradeCost, remote->RouteUpgradeCost, remote->IncomeUpgradeCost,
                          remote->MergeUpgradeCost, remote->NextMapCost};
  std::copy(std::begin(prices), std::end(prices), in.prices);
  return in;
}

void InGameUIManager::MoneyChanged(float money, float) {
  if (engine::UiAnimator* animator = _animator.Get()) animator->Play("MoneyFade");
  SetText(_refs.playerMoney, HudTexts::Money(money));
  _drawnMoney = money;
  // The counter is rewritten at each change, but the buttons only when the digest differs. After a
  // reset() the comparison comes out unequal, which is how other methods force a redraw.
  if (_drawnButtons != CurrentButtonInputs()) SetIncrementalUI();
}

// Catches money that changed without an OnMoneyChanged event. An exact comparison works because
// _drawnMoney is a plain copy of the amount last shown.
void InGameUIManager::SyncMoney() {
  const float money = GlobalPersistData::Instance().CurrentMoney;
  if (money != _drawnMoney)
    MoneyChanged(money, money - _drawnMoney);
  else if (_drawnButtons != CurrentButtonInputs())
    SetIncrementalUI();
}

void InGameUIManager::MergeStateChanged(bool, bool) {
  // The roster has just set what the rules read.
  DrawUpgradeRow(kUpgradeRows[kMergeRow], UpgradeRules::Judge(HudAction::Merge));
  // Only the merge row was redrawn, so the stored digest no longer speaks for the whole screen.
  // Clearing it makes the next money or income event redraw everything.
  _drawnButtons.reset();
}

// An upgrade can move prices and counts, so this redraws in full without asking the digest.
void InGameUIManager::UpdateMoneyText() {
  if (engine::UiAnimator* animator = _animator.Get()) animator->Play("MoneyFade");
  SetIncrementalUI();
}

void InGameUIManager::CalculateIncomeRate() {
  engine::Text* label = _refs.incomeRateText.Get();
  if (!label) return;
  engine::Transform& t = label->transform();
  // Income events can come faster than the beat lasts; ending the running tween first keeps two of
  // them from pulling at the same scale.
  engine::TweenManager::Get().KillTweensOf(t);
  GodController* god = GodController::Instance();
  // While slowed, or with no GodController, the label only settles back to size 1. Otherwise it
  // beats up to 1.1 and back, 0.2 s in all.
  if (!god || god->IsSlowed) {
    engine::Tweens::Scale(t, 1.f, 0.1f);
  } else {
    engine::Tweens::Scale(t, 1.1f, 0.1f).SetEase(engine::Ease::Linear).OnComplete([&t] {
      engine::Tweens::Scale(t, 1.f, 0.1f).SetEase(engine::Ease::Linear);
    });
  }
  LevelManager* levels = LevelManager::Instance();
  label->SetText(HudTexts::Rate(levels ? levels->IncomeRate : 0.f));
}

// One routine serves every restart: a tap only moves the due time, so a stream of taps
// (auto-click presses forty times a second) costs no new timer each time.
void InGameUIManager::ArmIdleTimer() {
  _idleDue = engine::Time::timeAsDouble() + kIdleHintSeconds;
  _idleArmed = true;
  if (_idleTimer) return;
  // The function returns the wait until its next run. With a hint time of 15 s, a timer started at
  // 0 and a tap at 10 put the due time at 25: the run at 15 finds itself early and returns 10, and
  // the hint comes at 25.
  _idleTimer = StartRoutine(kIdleHintSeconds, [this]() -> float {
    const double now = engine::Time::timeAsDouble();
    // The slack lets a run that wakes a hair too soon count as due instead of waiting once more
    // for a tiny remainder.
    if (now + kIdleSlack < _idleDue) return static_cast<float>(_idleDue - now);
    _idleDue += kIdleHintSeconds;  // every 15 s from the first, without drifting by a frame each time
    // After a long stall the next due time may already have passed. Counting from now then gives
    // one hint instead of a burst of overdue ones.
    if (_idleDue <= now) _idleDue = now + kIdleHintSeconds;
    TapToSpeed();
    return static_cast<float>(_idleDue - now);
  });
}

void InGameUIManager::StopIdleTimer() {
  if (_idleTimer) StopRoutine(_idleTimer);
  _idleTimer = 0;
  // Clearing this matters as much as stopping the routine, since OnEnable would otherwise start
  // the count again.
  _idleArmed = false;
}

void InGameUIManager::TapToSpeed() {
  const engine::GameObject* popUpPanel = _refs.popUpBlackPanel.Get();
  // An open pop-up keeps the hint away, but the event below is sent either way.
  if (!popUpPanel || !popUpPanel->activeInHierarchy()) SetShown(_refs.tapToSpeed, true);
  const GlobalPersistData& global = GlobalPersistData::Instance();
  // Kept and refilled: the same keys and kinds every time, so no allocation once warm.
  static Params params;
  params.Set("interCount", global.TotalInterCount)
      .Set("totalSpentTime (minutes)", global.TotalSpendTime / 60)
      .Set("journeySpentTime", engine::Time::timeAsDouble());
  Orvix::Event("input_break", global.CurrentLevel, params);
}

// Only a true input counts as a tap: it takes the hint down and moves the due time on.
void InGameUIManager::InvokeTapToSpeedUp(bool input) {
  if (!input) return;
  SetShown(_refs.tapToSpeed, false);
  ArmIdleTimer();
}

// Unlike a tap, this stops the count altogether; the hint returns only after something arms the
// timer again, such as the next tap.
void InGameUIManager::CloseTapToSpeedUp() {
  SetShown(_refs.tapToSpeed, false);
  StopIdleTimer();
}

void InGameUIManager::OpenLeaderButton() {
  if (!RemoteConfig::GetInstance().GetBool("Show_Leaderboard", true)) return;
  SetShown(ParentOf(_refs.leaderBoardButton.Get()), true);
}

void InGameUIManager::OpenInGameUI() { SetShown(_refs.incrementalsObj, true); }

void InGameUIManager::OpenTurretCanvasButton() { SetShown(_refs.openTurretCanvasButton, true); }

void InGameUIManager::ApologizeUsers(float earnMoney) {
  SetText(_refs.apologizeMoneyText, HudTexts::Claim(earnMoney));
  SetShown(_refs.apologizePanel, true);
  // A second apology while the first is open only renews the text. Opening another pause would
  // overwrite the ticket, and the first pause could then no longer be closed from here.
  if (!PauseRegistry::IsOpen(_apologyPause)) _apologyPause = PauseRegistry::Open("InGameUIManager::ApologizeUsers");
}

void InGameUIManager::ApologizeClaimButtonClick() {
  PauseRegistry::Close(_apologyPause);
  // Forgetting the ticket lets the next apology open a pause of its own.
  _apologyPause = PauseRegistry::kNoTicket;
  SetShown(_refs.apologizePanel, false);
}

void InGameUIManager::SetIncrementalOfferStatus(bool status) {
  // Switching on draws nothing by itself. The flag is part of the digest, so the next money or
  // income event sees a difference and offers the twins; switching off hides them at once.
  _shouldShowAdButtons = status;
  if (!status) HideFreeButtons();
}

void InGameUIManager::OnLeaderButtonClick() { EventManager::OnLeaderButtonClick.Raise(); }

void InGameUIManager::DirectPrivacy() { Orvix::ShowSettingsView(); }

void InGameUIManager::OpenTurretCanvas() {
  SetShown(_refs.incrementalsObj, false);
  EventManager::OpenTurretCanvas.Raise();
}

void InGameUIManager::OnClickDropdownIncomeRate(const std::string& direction) {
  bool shown;
  // Only these two words act; any other text returns with the rows as they were.
  if (direction == "down")
    shown = true;
  else if (direction == "up")
    shown = false;
  else
    return;
  for (const auto& row : _previousIncomeRateList) SetShown(row.Get(), shown);
}

void InGameUIManager::SetVibration() {
  engine::Slider* slider = _refs.vibrationSlider.Get();
  // The slider's position decides when there is one, otherwise the current haptics state. Only
  // exactly 1 counts as on, so a slider at 0.5 is switched to on. The choice is stored as well,
  // which is where Awake picks it up.
  const bool wasOn = slider ? slider->value() == 1.f : engine::Haptics::enabled();
  const bool on = !wasOn;
  if (slider) slider->SetValueWithoutNotify(on ? 1.f : 0.f);
  engine::Haptics::SetEnabled(on);
  engine::PreferenceForms::SetBool("HapticMode", on);
}

void InGameUIManager::OfferFreeButton(engine::Button* button, engine::UiAnimator* animator) {
  // A twin already on screen is left alone, so repeated redraws do not start its animation over.
  if (!button || button->gameObject().activeSelf()) return;
  button->gameObject().SetActive(true);
  if (animator) animator->Play("Free Button", 0, 0.f);
}

void InGameUIManager::HideFreeButton(engine::Button* button) {
  if (button) button->gameObject().SetActive(false);
}

// Lists the same four twins as kUpgradeRows; a row added there needs its twin added here.
void InGameUIManager::HideFreeButtons() {
  HideFreeButton(_refs.adAddLaserButton.Get());
  HideFreeButton(_refs.adAddRouteButton.Get());
  HideFreeButton(_refs.adIncomeButton.Get());
  HideFreeButton(_refs.adMergeButton.Get());
}

std::vector<std::pair<std::string, std::string>> InGameUIManager::VisibleTexts() { return ScreenReader::VisibleTexts(); }

std::vector<std::string> InGameUIManager::OpenPanels() { return ScreenReader::OpenPanels(); }

}  // namespace game
