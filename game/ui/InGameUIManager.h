#pragma once
// The heads-up display of a map: money, level, the four upgrade buttons with their prices
// (and their free, advertised twins), the merge button's special faces, the map buttons, the
// income rate with the earlier maps' rows, the idle hint, the vibration switch and the
// privacy, leaderboard and turret-screen buttons, and the one-time apology panel.
//
// It keeps no game rules of its own: it reads the saved records and the economy, calls the
// upgrades and map changes from its buttons, and redraws when the channels say so.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiMaterial.h"
#include "game/core/PauseRegistry.h"
#include "game/fleet/UpgradeRules.h"
#include "game/ui/ScreenReader.h"

namespace engine {
class Button;
class GameObject;
class Slider;
class Text;
class UiAnimator;
}  // namespace engine

namespace game {

class IncrementalManager;

class InGameUIManager : public engine::Component {
 public:
  static constexpr float kIdleHintSeconds = 15.f;
  static constexpr float kTurretButtonPulseScale = 1.2f;
  static constexpr float kTurretButtonPulseSeconds = 0.5f;
  static constexpr int kTurretButtonPulseLoops = 6;
  static inline const char* kPanelTag = ScreenReader::kPanelTag;
  // A child of that name in an income row shows the row's map number, when the row has one.
  static inline const char* kRowMapNumberName = "map_number";

  // What the scene sets.
  struct References {
    engine::Ref<engine::Text> playerMoney;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Button> nextMapButton;
    engine::Ref<engine::Text> nextMapCost;
    engine::Sprite nextMapLocked;
    engine::Sprite nextMapUnLocked;
    engine::Ref<engine::Button> previousMapButton;
    engine::Ref<engine::Button> addLaserButton;
    engine::Ref<engine::Button> addRouteButton;
    engine::Ref<engine::Button> incomeButton;
    engine::Ref<engine::Button> mergeButton;
    // Prices of Add Turret, Add Route, Income and Merge.
    engine::Ref<engine::Text> staminaUpgradeMoney;
    engine::Ref<engine::Text> speedUpgradeMoney;
    engine::Ref<engine::Text> incomeUpgradeMoney;
    engine::Ref<engine::Text> mergeUpgradeMoney;
    engine::UiMaterial greyMat = engine::UiMaterial::Grey;
    engine::Sprite redMergeButton;
    engine::Sprite mergeStandartIcon;
    engine::Ref<engine::GameObject> mergeLockIcon;
    engine::Ref<engine::Button> openTurretCanvasButton;
    // Its parent object is the current map's row of the left panel.
    engine::Ref<engine::Text> incomeRateText;
    std::shared_ptr<const engine::Prefab> incomeRatePreviousHolder;  // an earlier map's row
    engine::Ref<engine::GameObject> leftSideUIPanelHolder;
    engine::Ref<engine::GameObject> dropdownArrowHolder;
    engine::Ref<engine::GameObject> tapToSpeed;
    // 0 or 1; its parent is the row that holds it.
    engine::Ref<engine::Slider> vibrationSlider;
    engine::Ref<engine::GameObject> incrementalsObj;
    engine::Ref<engine::Button> privacyButton;
    engine::Ref<engine::Button> leaderBoardButton;
    engine::Ref<engine::Button> leaderBoardBlackPanelButton;
    engine::Ref<engine::GameObject> apologizePanel;
    engine::Ref<engine::Text> apologizeMoneyText;
    engine::Ref<engine::Button> adAddLaserButton;
    engine::Ref<engine::Button> adAddRouteButton;
    engine::Ref<engine::Button> adIncomeButton;
    engine::Ref<engine::Button> adMergeButton;
    // The offer pop-ups' dark backdrop: while it is shown the idle hint stays hidden.
    engine::Ref<engine::GameObject> popUpBlackPanel;
  };

  InGameUIManager() = default;
  explicit InGameUIManager(References references);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  // Channel handlers.
  void UpdateMoneyText();
  // OnMoneyChanged: the money label from the payload; the buttons only when what decides
  // their looks (affordability, caps, prices, the merge state) has changed.
  void MoneyChanged(float money, float delta);
  // OnIncomeChange: the money may have been set from outside the Wallet, and the offer or
  // prices may have changed; redraws what moved.
  void SyncMoney();
  // OnMergeButtonActive: the merge button now; the next money change redraws them all.
  void MergeStateChanged(bool activeStatus, bool isRouteLock);
  // How many times the buttons were worked out (for tests and benchmarks).
  int buttonRedraws() const { return _buttonRedraws; }
  void CalculateIncomeRate();
  void InvokeTapToSpeedUp(bool input);
  void CloseTapToSpeedUp();
  void OpenLeaderButton();
  void OpenInGameUI();
  void OpenTurretCanvasButton();
  void ApologizeUsers(float earnMoney);
  void SetIncrementalOfferStatus(bool status);

  // Button handlers.
  void OnLeaderButtonClick();
  void DirectPrivacy();
  void OpenTurretCanvas();
  // "down" shows the earlier maps' rows, "up" hides them; any other text does nothing.
  void OnClickDropdownIncomeRate(const std::string& direction);
  void SetVibration();
  void ApologizeClaimButtonClick();
  // The idle timer's step: the hint, and the "input_break" report.
  void TapToSpeed();

  // Redraws money and prices, then the buttons' states.
  void SetIncrementalUI();
  void CheckIncrementalSprites();

  bool isInPreviousLevel() const { return _isInPreviousLevel; }
  bool shouldShowAdButtons() const { return _shouldShowAdButtons; }
  const std::vector<engine::Ref<engine::GameObject>>& previousIncomeRateList() const { return _previousIncomeRateList; }
  const References& references() const { return _refs; }

  // The screen as ScreenReader reads it (kept here for the HUD's tests).
  static std::vector<std::pair<std::string, std::string>> VisibleTexts();
  static std::vector<std::string> OpenPanels();

 private:
  void Subscribe();
  void Unsubscribe();
  void AddButtonListeners();
  void RemoveButtonListeners();
  void ArmIdleTimer();
  void StopIdleTimer();
  void BuildMapNavigation();
  void AddPreviousIncomeRow(int map);
  IncrementalManager* incrementalManager();
  // Shows a free button that is not shown yet, with its entrance animation.
  static void OfferFreeButton(engine::Button* button, engine::UiAnimator* animator);
  static void HideFreeButton(engine::Button* button);
  void HideFreeButtons();

  struct UpgradeRow;
  static const UpgradeRow kUpgradeRows[];
  static constexpr size_t kMergeRow = 3;
  void DrawUpgradeRow(const UpgradeRow& row, Standing standing);
  void DrawRouteLock(const UpgradeRow& row, Standing standing);

  // What the buttons' looks are worked out from; equal inputs draw equal buttons.
  struct ButtonInputs {
    unsigned flags = 0;
    float prices[5] = {};
    bool operator==(const ButtonInputs&) const = default;
  };
  ButtonInputs CurrentButtonInputs() const;

  References _refs;
  engine::Ref<IncrementalManager> _incrementalManager;
  engine::Ref<engine::UiAnimator> _freeAddLaserAnim;
  engine::Ref<engine::UiAnimator> _freeAddRouteAnim;
  engine::Ref<engine::UiAnimator> _freeIncomeAnim;
  engine::Ref<engine::UiAnimator> _freeMergeAnim;
  engine::Ref<engine::UiAnimator> _animator;

  bool _isInPreviousLevel = false;
  bool _shouldShowAdButtons = false;
  std::optional<ButtonInputs> _drawnButtons;  // none: the next money change redraws
  float _drawnMoney = 0;
  int _buttonRedraws = 0;
  std::vector<engine::Ref<engine::GameObject>> _previousIncomeRateList;
  static constexpr double kIdleSlack = 1e-4;  // a wake-up this close to the due time is on time
  engine::RoutineId _idleTimer = 0;
  PauseRegistry::Ticket _apologyPause = PauseRegistry::kNoTicket;
  bool _idleArmed = false;
  double _idleDue = 0;  // game time at which the hint is next due
};

}  // namespace game
