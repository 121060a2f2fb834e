/*
 * Turns presses on bricks into broken bricks and income, keeps the fast or slow state, and runs
 * the auto-click boost and four timed skills. Update handles the press first and then the
 * slow-down timer, which a press during the boost skips for that frame. Hand taps, area taps and
 * auto-clicks all end in TapBrick, while SpeedUp restarts the time after which RunSpeedTimer slows
 * things down again. A skill counts its running uses and switches off when the last timer ends, so
 * overlapping uses do not cut each other short.
 */
#include "game/boosts/GodController.h"

#include <cmath>
#include <string>

#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlatformProfile.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/core/EventManager.h"
#include "game/core/PhysicsLayers.h"
#include "game/core/PressInput.h"
#include "game/core/SkillSettings.h"
#include "game/fleet/LevelManager.h"
#include "game/tower/TowerFloorController.h"
#include "game/turrets/LaserController.h"

namespace game {
namespace {
const char* const kLeaderBoardScene = "LeaderBoardScene";

bool InLeaderBoardScene() { return engine::SceneManager::Get().GetActiveScene().name() == kLeaderBoardScene; }

// The mask holds the brick layer alone, so taps and auto-clicks pass through whatever else stands
// before a brick.
int BucketMask() {
  return engine::LayerMask::Bit(PhysicsLayers::kBrick);
}
}  // namespace

GodController::GodController() {
  // Starting slowed keeps RunSpeedTimer from raising OnMouseInput(false) before there was a press.
  IsSlowed = true;
  FireRateMultiplier = 1;
}

GodController::GodController(std::shared_ptr<const engine::Prefab> clickParticle) : GodController() {
  _clickParticle = std::move(clickParticle);
}

void GodController::OnEnable() {
  EventManager::UseAutoClickBoost.Subscribe(this, &GodController::AutoClickBoost);
  EventManager::OnUseSkill.Subscribe(this, &GodController::UseSkill);
}

void GodController::OnDisable() {
  EventManager::UseAutoClickBoost.Unsubscribe(this, &GodController::AutoClickBoost);
  EventManager::OnUseSkill.Unsubscribe(this, &GodController::UseSkill);
  // Deactivation ends this component's routines, the boost's end timer among them.
  _shouldAutoClick = false;
  // A handle left over would make the next AutoClickBoost take its loop for still running and
  // start none.
  _autoClickRoutine = 0;
  _autoClickEnd = 0;
}

void GodController::Start() {
  if (engine::Camera* camera = engine::Camera::main()) _camera = camera->RefTo(camera);
  _nearbyShapes.reserve(32);
}

void GodController::Update() {
  if (HandlePress()) return;
  RunSpeedTimer();
}

bool GodController::HandlePress() {
  if (!engine::Input::GetMouseButtonDown(0) || InLeaderBoardScene()) return false;
  // The brick ray does not look at the interface: a press on a button over a brick takes it.
  TapBrickUnderPointer();
  // The boost keeps the turrets fast by itself: a press adds nothing, nor does this frame's timer.
  if (_shouldAutoClick) return true;
  if (!PressIsOverInterface()) SpeedUp();
  return false;
}

void GodController::TapBrickUnderPointer() {
  engine::Camera* camera = _camera.Get();
  if (!camera && (camera = engine::Camera::main())) _camera = camera->RefTo(camera);
  if (!camera) return;
  const engine::Ray ray = camera->ScreenPointToRay(engine::Input::mousePosition());
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(ray.origin, ray.direction, hit, kTapRayLength, BucketMask())) return;
  // Read before the tap, since breaking the brick may move or remove it and the area tap needs the
  // spot.
  const glm::vec3 brickPosition = hit.transform()->position();
  TapBrick(*hit.collider);
  if (!_isTutoClicked) {
    EventManager::OnTutoClick.Raise();
    _isTutoClicked = true;
  }
  if (_isMultipleAreaClick) TapBricksAround(brickPosition);
}

void GodController::TapBrick(engine::Collider& brick) {
  // Switched off first so the same brick is not tapped twice: the area tap that may follow is
  // centred on this very brick.
  brick.SetEnabled(false);
  LevelManager* levels = LevelManager::Instance();
  if (levels) levels->IncomeWithPlayerClick();
  auto* floor = brick.gameObject().GetComponentInParent<TowerFloorController>();
  if (!floor) {
    engine::Log::Warning("Tapped brick " + brick.gameObject().name() + " belongs to no floor; it stays");
    return;
  }
  floor->BreakBrick(brick.transform(), levels ? levels->ClickIncome : 0.f);
}

void GodController::TapBricksAround(const glm::vec3& centre) {
  _nearbyShapes.clear();
  engine::Physics::OverlapSphere(centre, kAreaClickRadius, engine::LayerMask::kAllLayers, _nearbyShapes);
  ShowClickParticle(centre);
  for (engine::Collider* shape : _nearbyShapes) {
    // A break earlier in this loop may have taken a shape out of play (a refilled floor).
    if (!shape->isInWorld() || shape->gameObject().layer() != PhysicsLayers::kBrick) continue;
    TapBrick(*shape);
  }
  // Emptied again so that no collider pointers are kept past this tap; the vector keeps its memory
  // for the next.
  _nearbyShapes.clear();
}

bool GodController::PressIsOverInterface() const { return PressInput::IsPressOverUI(); }

// Counts auto-clicks as well as presses. OnMouseInput(true) goes out at each call, also when
// already fast, while RunSpeedTimer raises false once per slow-down.
void GodController::SpeedUp() {
  IsSlowed = false;
  ++TotalClickCountOnJourney;
  SpeedCounter = 0;
  FollowSpeed = kFastFollowSpeed;
  EventManager::OnMouseInput.Raise(true);
}

void GodController::RunSpeedTimer() {
  SpeedCounter += engine::Time::deltaTime();
  // The counter starts over at each SpeedUp, so the slow-down comes kSpeedUpSeconds after the last
  // one, not the first; IsSlowed stops the event from being repeated in later frames.
  if (SpeedCounter > kSpeedUpSeconds && !IsSlowed) {
    IsSlowed = true;
    FollowSpeed = kSlowFollowSpeed;
    EventManager::OnMouseInput.Raise(false);
  }
}

// --- auto-click boost -----------------------------------------------------------------

void GodController::AutoClickBoost(float duration) {
  duration = SaneDuration(duration, "Auto-click");
  _shouldAutoClick = true;
  // A second boost while one runs extends it rather than running two press loops.
  if (_autoClickEnd) StopRoutine(_autoClickEnd);
  // The new time replaces what was left and is not added to it: a 30 s boost followed 10 s later
  // by another of 30 s ends at 40 s, not 60.
  _autoClickEnd = WaitAndAction(duration, [this] {
    _shouldAutoClick = false;
    _autoClickEnd = 0;
  });
  // The loop ends itself at its next step after the flag falls. A boost that arrives before that
  // step finds the handle still set and keeps the same loop.
  if (!_autoClickRoutine) _autoClickRoutine = StartRoutine(0.f, [this] { return AutoClickStep(); });
}

// Returns the seconds to the next step, or a negative number to end the routine; the handle is
// cleared first so that a later boost starts a new loop.
float GodController::AutoClickStep() {
  if (!_shouldAutoClick) {
    _autoClickRoutine = 0;
    return -1.f;
  }
  const float x = engine::Random::Range(kAutoClickMinX, kAutoClickMaxX);
  const float y = engine::Random::Range(kAutoClickMinY, kAutoClickMaxY);
  engine::RaycastHit hit;
  // The ray starts at a random x and y and runs along +z. A miss breaks nothing, but SpeedUp below
  // is still called.
  if (engine::Physics::Raycast(glm::vec3(x, y, kAutoClickRayZ), glm::vec3(0.f, 0.f, 1.f), hit, kTapRayLength,
                               BucketMask())) {
    ShowClickParticle(hit.transform()->position());
    TapBrick(*hit.collider);
  }
  SpeedUp();
  return kAutoClickInterval;
}

void GodController::ShowClickParticle(const glm::vec3& brickPosition) {
  if (!_clickParticle) return;
  engine::Instantiate(*_clickParticle, brickPosition + kClickParticleOffset, glm::quat(1.f, 0.f, 0.f, 0.f));
}

// --- skills ---------------------------------------------------------------------------

void GodController::UseSkill(const SkillSettings* skillSettings, float duration) {
  if (!skillSettings) return;
  using Type = SkillSettings::SkillTypes;
  LevelManager* levels = LevelManager::Instance();
  // Held as a reference because the end timers run later: the bonus is taken back from the
  // LevelManager that got it, and skipped if that one is gone.
  engine::Ref<LevelManager> levelsRef = levels ? levels->RefTo(levels) : engine::Ref<LevelManager>();
  switch (skillSettings->SkillType) {
    case Type::DoubleShoot:
      duration = SaneDuration(duration, "DoubleShoot");
      // Two uses of 10 s, at 0 s and 6 s, give a count of 2; at 10 s it falls to 1 and the boost
      // stays on, at 16 s to 0 and it ends. The income bonus is added and taken back once per use,
      // so it stacks.
      ++_doubleShootUses;
      IsDoubleShootBoostActive = true;
      AddIncomeBonus(kSkillIncomeBonus, levels);
      WaitAndAction(duration, [this, levelsRef] {
        AddIncomeBonus(-kSkillIncomeBonus, levelsRef.Get());
        IsDoubleShootBoostActive = --_doubleShootUses > 0;
      });
      break;
    case Type::HoleTurrets:
      duration = SaneDuration(duration, "HoleTurrets");
      ++_holeTurretUses;
      IsBulletsUnstoppable = true;
      WaitAndAction(duration, [this] { IsBulletsUnstoppable = --_holeTurretUses > 0; });
      break;
    case Type::MultipleClickArea:
      duration = SaneDuration(duration, "MultipleClickArea");
      ++_multipleClickUses;
      _isMultipleAreaClick = true;
      WaitAndAction(duration, [this] { _isMultipleAreaClick = --_multipleClickUses > 0; });
      break;
    case Type::MaxFireRate:
      duration = SaneDuration(duration, "MaxFireRate");
      ++_maxFireRateUses;
      AddIncomeBonus(kSkillIncomeBonus, levels);
      // Flag and multiplier are both set before the turrets recalculate, so one that reads them
      // gets the new state.
      IsFireRateUpgradeOn = true;
      SetFireRate(true);
      WaitAndAction(duration, [this, levelsRef] {
        const bool stillOn = --_maxFireRateUses > 0;
        AddIncomeBonus(-kSkillIncomeBonus, levelsRef.Get());
        IsFireRateUpgradeOn = stillOn;
        SetFireRate(stillOn);
      });
      break;
    default:
      break;  // the other skills belong to the roster, the routes and the tower
  }
}

void GodController::SetFireRate(bool maxed) {
  FireRateMultiplier = maxed ? kMaxFireRateMultiplier : 1.f;
  LevelManager* levels = LevelManager::Instance();
  if (!levels) return;
  for (const auto& turret : levels->AllLasersInGame)
    if (LaserController* t = turret.Get()) t->FireRateCalculate();
}

void GodController::AddIncomeBonus(float amount, LevelManager* levels) {
  if (levels) levels->IncomeRateMultiplier += amount;
}

float GodController::SaneDuration(float seconds, const char* what) {
  // Rejects NaN, infinity and negative numbers. The boost or skill then still starts, with its end
  // due after 0 s.
  if (std::isfinite(seconds) && seconds >= 0.f) return seconds;
  engine::Log::Warning(std::string(what) + " duration " + std::to_string(seconds) + " is not a time; 0 s used");
  return 0.f;
}

}  // namespace game
