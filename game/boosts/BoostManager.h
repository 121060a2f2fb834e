#pragma once
// The boost panel beside the HUD: four offers (auto-click, income, special turret, bonus
// turret), shown as the offer scheduler and the pop-ups announce them, restored at every first
// frame from the saved flags, and claimed for money or a rewarded video. Each offer's rules
// live in its part (AutoClickOffer, IncomeOffer, SpecialTurretOffer, BonusTurretOffer); this
// component wires them to the channels and buttons, runs their timers in game time (they stand
// still while the game is frozen) and hands them the video, the route and the offer times.
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/boosts/AutoClickOffer.h"
#include "game/boosts/BonusTurretOffer.h"
#include "game/boosts/IncomeOffer.h"
#include "game/boosts/OfferTimes.h"
#include "game/boosts/SpecialTurretOffer.h"

namespace game {

class BoostManager : public engine::Component {
 public:
  static inline const char* kModelsFolder = "UiTurrets/BoostUiTurrets/Level_";

  // Shows a rewarded video: calls back once, true only when it was watched to its end.
  using RewardedAd = std::function<void(const std::string& logId, std::function<void(bool)> callback)>;

  // What the scene sets.
  struct References {
    AutoClickOffer::References autoClick;
    IncomeOffer::References income;
    SpecialTurretOffer::References specialTurret;
    BonusTurretOffer::References bonusTurret;
  };
  struct Settings {
    // Read at the first frame, when the scheduler of the scene is awake.
    std::function<OfferTimes()> offerTimes;
    RewardedAd displayRewardedAd;
    std::function<void()> resetFreeOffers;
    std::string modelsFolder = kModelsFolder;
  };

  BoostManager() = default;
  BoostManager(References references, Settings settings);

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Button handlers: the four videos, and the purchase for money (the reason when refused).
  void ClaimAutoClickBoost();
  void ClaimIncomeBoost();
  void ClaimSpecialTurretBoost();
  void ClaimBonusTurretBoost();
  std::optional<std::string> UseSpecialTurretBoost(bool isFree);

  // Used by the pop-ups.
  void UseBonusTurretBoost();
  void AutoClickButtonToggle(bool toggle);

  const AutoClickOffer& autoClick() const { return _autoClick; }
  const IncomeOffer& income() const { return _income; }
  const SpecialTurretOffer& specialTurret() const { return _specialTurret; }
  const BonusTurretOffer& bonusTurret() const { return _bonusTurret; }
  const OfferTimes& times() const { return _times; }

 private:
  void BindButtons();
  void ClearButtons();
  void ShowRewardedAd(const std::string& logId, std::function<void()> onWatched);

  // Channel handlers.
  void OnNoThanksBonusTurret();
  void OnOpenAutoClickButton();
  void OnIncomeOfferShow();
  void OnIncrementalUpgrade();
  void OnReachedTurret(int level);
  void OnIncomeChange();
  void OnSpecialTurretOfferShow();
  void OnSaveCoolDown();

  References _refs;
  Settings _settings;
  OfferTimes _times;
  AutoClickOffer _autoClick;
  IncomeOffer _income;
  SpecialTurretOffer _specialTurret;
  BonusTurretOffer _bonusTurret;
  bool _started = false;
};

}  // namespace game
