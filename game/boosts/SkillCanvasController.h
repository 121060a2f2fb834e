#pragma once
// The skill panel: opens a second after the boost HUD's brick counter fills (OnOpenSkillUi),
// deals three cards from the rotation of skill records, holds the game still while it is
// shown, lets the player take one card for free and a second one for a rewarded video, and
// closes after that claim or the no-thanks button (which appears a second after the free pick).
//
// The rotation is the order given by the records' remote keys when they are a complete
// permutation, otherwise the load order, each skill once. Cards skip skills that cannot act
// now (a bonus turret with the roster full, a level-up with every turret at the top level).
// The video, the pop-up report and the objects hidden while it is shown come from higher
// floors, so the scene hands them in.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "game/core/PauseRegistry.h"
#include "game/core/SkillIcon.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class SkillButton;
class SkillSettings;

class SkillCanvasController : public engine::Component {
 public:
  static constexpr float kOpenDelay = 1.f;
  static constexpr float kShrinkSeconds = 0.15f;
  static constexpr float kNoThanksDelay = 1.f;
  static inline const char* kSkillsFolder = "Skills";
  static inline const char* kIndexKey = "CurrentSkillIndex";
  static inline const char* kPopUpId = "_skillOffer";
  static inline const char* kPauseSource = "SkillPanel";

  enum class PanelState { Closed, Waiting, Open, Picked };

  // Shows a rewarded video: calls back once, true only when it was watched to its end.
  using RewardedAd = std::function<void(const std::string& logId, std::function<void(bool)> callback)>;
  // Reports the pop-up as shown (true) or declined (false).
  using PopUpLog = std::function<void(const std::string& logId, bool isClaimed)>;

  // What the scene sets.
  struct Settings {
    engine::Ref<engine::GameObject> blackPanel;
    engine::Ref<engine::GameObject> triplePanel;
    engine::Ref<engine::Button> noThanksButton;
    // The boost panel and the upgrade panel: out of the way while the cards are shown.
    std::vector<engine::Ref<engine::GameObject>> hiddenWhileOpen;
    RewardedAd displayRewardedAd;
    PopUpLog logPopUp;
    std::string skillsFolder = kSkillsFolder;
  };

  SkillCanvasController() = default;
  explicit SkillCanvasController(Settings settings);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void OpenSkillPanel();
  void OnSkillClick(SkillButton& picked);
  void NoThanks();
  // A claimed card asks for its video through the panel.
  void ShowRewardedAd(const std::string& logId, std::function<void(bool)> callback);
  const std::vector<SkillIcon>& SkillTurretIcons() const { return _skillTurretIcons; }

  PanelState state() const { return _state; }
  bool isFirstSkillUsed() const { return _isFirstSkillUsed; }
  int currentSkillIndex() const { return _currentSkillIndex; }
  const std::vector<std::shared_ptr<SkillSettings>>& rotation() const { return _allSkillSettings; }
  const std::vector<engine::Ref<SkillButton>>& cards() const { return _tripleSkillButtons; }

 private:
  void BuildRotation();
  void ShowPanel();
  void DisableSkillPanel();
  bool CanActNow(const SkillSettings& skill) const;
  int NextIndex(int i) const;

  Settings _settings;
  std::vector<SkillIcon> _skillTurretIcons;
  std::vector<std::shared_ptr<SkillSettings>> _allSkillSettings;
  std::vector<engine::Ref<SkillButton>> _tripleSkillButtons;
  int _currentSkillIndex = 0;
  bool _isFirstSkillUsed = false;
  bool _openAfterClose = false;  // the counter filled again while the panel was shown
  PanelState _state = PanelState::Closed;
  PauseRegistry::Ticket _pause = PauseRegistry::kNoTicket;
  engine::Tween _shrink, _noThanksTimer;
  engine::RoutineId _openDelay = 0;
};

}  // namespace game
