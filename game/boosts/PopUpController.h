#pragma once
// The two full-screen offers that interrupt play: the auto-click pop-up (once per install, at
// the scheduler's first auto-click announcement) and the bonus-turret pop-up (1.8 s after a
// merge first reaches a new bonus level). Each holds the game still through the pause
// registry while it is shown, hides the upgrade and boost panels, and is closed by a claim
// (through a rewarded video) or a decline. An auto-click pop-up due while a bonus merge is
// under way waits until that pop-up is dealt with.
//
// A video that is not watched to its end leaves the pop-up open and the game still.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "game/core/PauseRegistry.h"

namespace engine {
class Button;
class GameObject;
class ModelSlot;
class Text;
}  // namespace engine

namespace game {

class BoostManager;

class PopUpController : public engine::Component {
 public:
  static constexpr float kBonusDelay = 1.8f;
  static constexpr float kDeferredAutoClickDelay = 1.f;
  static constexpr float kHapticPeriod = 0.15f;
  static constexpr float kModelTurn = 220.f;
  static constexpr float kModelSpin = 75.f;
  static inline const char* kModelsFolder = "UiTurrets/PopUpUiTurrets/Level_";
  static inline const char* kAutoClickId = "rw_AutoClick";
  static inline const char* kBonusTurretId = "rw_BonusTurret";

  using RewardedAd = std::function<void(const std::string& logId, std::function<void(bool)> callback)>;
  using PopUpLog = std::function<void(const std::string& logId, bool isClaimed)>;

  // What the scene sets.
  struct References {
    engine::Ref<engine::GameObject> BlackPanel;
    engine::Ref<engine::GameObject> autoClickPopUpController;
    engine::Ref<engine::GameObject> bonusTurretPopUpController;
    engine::Ref<engine::ModelSlot> turretHolder;
    engine::Ref<engine::Button> autoClickClaim;
    engine::Ref<engine::Button> autoClickNoThanks;
    engine::Ref<engine::Button> bonusTurretClaim;
    engine::Ref<engine::Button> bonusTurretNoThanks;
    engine::Ref<engine::Text> bonusTurretIncomePercentage;
    engine::Ref<engine::GameObject> incrementalsUi;
    engine::Ref<engine::GameObject> boostUi;
    engine::Ref<BoostManager> boostManager;
  };
  struct Settings {
    RewardedAd displayRewardedAd;
    PopUpLog logPopUp;
    std::string modelsFolder = kModelsFolder;
  };

  PopUpController() = default;
  PopUpController(References references, Settings settings);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void OpenAutoClickPopUp();
  void ClaimAutoClickBoost();
  void NoThanksAutoClickOffer();
  void SetIsMerging();
  void OpenBonusTurretPopUp(int turretLevel);
  void ClaimBonusTurretBoost();
  void NoThanksBonusTurret();

  // "+15% INCOME" for level 2 ... "+75% INCOME" from level 6 on.
  static std::string IncomeText(int turretLevel);

  bool autoClickOpen() const;
  bool bonusTurretOpen() const;
  bool deferred() const { return _isAutoClicking; }
  int bonusLevel() const { return _bonusLevel; }

 private:
  void UseAutoClickBoost();
  void UseBonusTurretBoost();
  void ShowBonusTurretPopUp(int turretLevel);
  void ShowPanels(bool hudShown);
  void Show(const engine::Ref<engine::GameObject>& object, bool shown);
  void Freeze();
  void Unfreeze();
  void ClearModel();
  void Log(const char* id, bool isClaimed);
  void ShowRewardedAd(const char* logId, void (PopUpController::*onWatched)());

  References _refs;
  Settings _settings;
  std::vector<std::shared_ptr<const engine::Prefab>> LasersListInAsset;
  bool _isMerging = false;
  bool _isAutoClicking = false;
  int _bonusLevel = 0;
  float _claimedAutoClickLeft = 0, _hapticIn = 0;
  PauseRegistry::Ticket _pause = PauseRegistry::kNoTicket;
  engine::Tween _modelPop;
};

}  // namespace game
