#pragma once
// The tap controller. A press on a brick pays tap income and breaks the brick; a press that
// is not on the interface puts the turrets into their fast mode for half a second; the
// auto-click boost presses random points of the tower's face for a while; and four skills
// are switched on and off here as the flags that turrets, bullets and the income step read.
// Nothing here is saved.
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "game/core/MonoSingleton.h"
#include "game/turrets/TurretBoosts.h"

namespace engine {
class Camera;
class Collider;
}  // namespace engine

namespace game {

class LevelManager;
class SkillSettings;

class GodController : public MonoSingleton<GodController>, public TurretBoosts {
 public:
  static constexpr float kFastFollowSpeed = 4.f;
  static constexpr float kSlowFollowSpeed = 2.f;
  static constexpr float kSpeedUpSeconds = 0.5f;  // fast mode lasts this long after the last press
  static constexpr float kTapRayLength = 100.f;
  static constexpr float kAreaClickRadius = 0.2f;
  static constexpr float kAutoClickInterval = 0.025f;
  static constexpr float kMaxFireRateMultiplier = 4.f;
  static constexpr float kSkillIncomeBonus = 0.5f;
  // The auto-click presses x in [-1, 1], y in [1, 8.5] of the tower's face, from z = -8.
  static constexpr float kAutoClickMinX = -1.f, kAutoClickMaxX = 1.f;
  static constexpr float kAutoClickMinY = 1.f, kAutoClickMaxY = 8.5f;
  static constexpr float kAutoClickRayZ = -8.f;
  // Tap effects show a little in front of the brick, towards the camera.
  static inline const glm::vec3 kClickParticleOffset{0.f, 0.f, -1.f};

  GodController();
  explicit GodController(std::shared_ptr<const engine::Prefab> clickParticle);

  float SpeedCounter = 1;                 // seconds since the last speed-up
  int TotalClickCountOnJourney = 0;       // the player's speed-ups
  bool IsSlowed = true;                   // false while the player taps: the income rate doubles

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

  // Presses random points of the tower for duration seconds of game time.
  void AutoClickBoost(float duration);
  // Switches on the skills handled here for duration seconds; ignores the other types.
  void UseSkill(const SkillSettings* skillSettings, float duration);

  bool isAutoClicking() const { return _shouldAutoClick; }
  bool isMultipleAreaClick() const { return _isMultipleAreaClick; }
  bool isTutoClicked() const { return _isTutoClicked; }

 private:
  // True when the frame stops there (a press during the auto-click boost).
  bool HandlePress();
  void TapBrickUnderPointer();
  // Takes one brick: its collider off (no ray or bullet can pick it again), tap income, break.
  void TapBrick(engine::Collider& brick);
  void TapBricksAround(const glm::vec3& centre);
  bool PressIsOverInterface() const;
  void SpeedUp();
  void RunSpeedTimer();
  float AutoClickStep();
  void ShowClickParticle(const glm::vec3& brickPosition);
  void SetFireRate(bool maxed);
  void AddIncomeBonus(float amount, LevelManager* levels);
  static float SaneDuration(float seconds, const char* what);

  std::shared_ptr<const engine::Prefab> _clickParticle;
  engine::Ref<engine::Camera> _camera;
  bool _shouldAutoClick = false;
  bool _isMultipleAreaClick = false;
  bool _isTutoClicked = false;

  // Uses of each timed skill still running: a flag goes off only when its last use ends,
  // so a skill picked again while it runs keeps its effect for the later timer.
  int _doubleShootUses = 0;
  int _holeTurretUses = 0;
  int _multipleClickUses = 0;
  int _maxFireRateUses = 0;
  engine::RoutineId _autoClickRoutine = 0;
  engine::RoutineId _autoClickEnd = 0;
  std::vector<engine::Collider*> _nearbyShapes;  // reused by every area tap
};

}  // namespace game
