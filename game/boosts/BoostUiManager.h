#pragma once
// The boost HUD: counts every broken brick towards the next skill panel and shows the
// progress as a fill bar, raises OnOpenSkillUi when the target is reached (the target then
// grows by its multiplier), shows the income boost's countdown panel, one timer chip per
// running timed skill, and the short notice that no video is ready.
//
// Bad remote or stored values (a target that could never be reached, a multiplier that
// would shrink it to nothing) fall back to the defaults with one log line: the target is
// always at least 1 and fits an int. A counter at or above its target counts as reached.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class Image;
class Material;
class Text;
class UiAnimator;
}  // namespace engine

namespace game {

class SkillSettings;

class BoostUiManager : public engine::Component {
 public:
  static constexpr int kBricksPerFloor = 49;
  static constexpr int kDefaultStartFloorCount = 40;
  static constexpr int kSkillPanelsOff = -1;
  static constexpr float kDefaultMultiplier = 1.25f;
  static constexpr float kIncomeStartScale = 0.1f;
  static constexpr float kIncomeShownScale = 0.95f;
  static constexpr float kIncomePopSeconds = 0.45f;
  static inline const char* kTargetKey = "TargetColorChangeLimit";
  static inline const char* kCounterKey = "BrickDestroyCounter";
  static inline const char* kNotReadyState = "AdIsNotReady";
  static inline const char* kChipName = "skill_chip_";
  static inline const char* kChipTimeName = "skill_chip_time_";
  static inline const char* kChipGlyphName = "skill_chip_glyph_";

  // What the scene sets.
  struct References {
    engine::Ref<engine::GameObject> incomeUI;
    engine::Ref<engine::Text> incomeDuration;
    // The notice; its UiAnimator plays kNotReadyState and the notice hides when it ends.
    engine::Ref<engine::GameObject> adIsNotReady;
    // Its parent is the bar's frame.
    engine::Ref<engine::Image> brickFillBar;
    // Optional "counter / target" label on the bar.
    engine::Ref<engine::Text> brickCountText;
    // A chip: its own image, then an icon image (with a glyph label below it), then the timer label.
    std::shared_ptr<const engine::Prefab> skillDurationObj;
    engine::Ref<engine::GameObject> durationHolder;
  };

  // A running skill's chip, as tests and automation read it.
  struct ChipView {
    std::string name;
    float secondsLeft;
  };

  BoostUiManager() = default;
  explicit BoostUiManager(References references);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Channel handlers.
  void IncomeBoost(float duration);
  void AdIsNotReady();
  void CountSkillPopUp(glm::vec3, const engine::Material*, glm::vec3, float);
  void StartSkillDuration(const SkillSettings* skill, float duration);
  void SaveSkillCounter();

  // Sets the counter as if that many bricks had been counted since the last panel (QA and
  // scripts); reaching the target opens the panel at the next brick.
  void SetBrickDestroyCounter(int counter);

  int BrickDestroyCounter = 0;
  int TargetColorChangeLimit = 0;
  bool shouldOpenBoostUI() const { return _shouldOpenBoostUI; }
  float colorChangeMultiplier() const { return _colorChangeMultiplier; }
  float fill() const;
  std::vector<ChipView> chips() const;

 private:
  void ReadTuning();
  void ReadStoredCounter();
  void UpdateFill();
  int GrownTarget() const;

  struct Chip {
    engine::Ref<engine::GameObject> object;
    std::string skillName;
    double endsAt;  // game time
  };

  References _refs;
  engine::Ref<engine::UiAnimator> _adIsNotReadyAnimator;
  float _colorChangeMultiplier = 1.5f;
  int _skillPopupStartFloorCount = kDefaultStartFloorCount;
  bool _shouldOpenBoostUI = true;
  engine::Tween _incomePop, _incomeCountdown;
  std::vector<Chip> _chips;
  int _chipsMade = 0;
};

}  // namespace game
