/*
 * Takes one turret from waiting, through aiming, to firing. Awake() gathers handles and works out
 * the shot intervals; Update() holds the turret until the circle has room and then counts towards
 * the next shot. Starting a shot sets _isShooting and plays the animation, whose firing moment is
 * Shoot(), which empties the barrels and clears the flag; until then Update() starts nothing new.
 * Bullets come from the scene's shared pool and are addressed by slot. Other objects are reached
 * through handles that are checked at use, because carriers, pools and bricks can go while the
 * turret lives.
 */
#include "game/turrets/LaserController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Log.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/spline/SplineFollower.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/core/Brevant.h"
#include "game/core/EventManager.h"
#include "game/turrets/Bullet.h"
#include "game/turrets/BulletPool.h"
#include "game/turrets/LaserMovementController.h"
#include "game/turrets/SplineController.h"

namespace game {
namespace {
const char* const kLeaderBoardScene = "LeaderBoardScene";
constexpr float kSlowFollowSpeed = 2.f;  // the tap controller's slow speed, when there is none
constexpr float kSpeedTrailTime = 0.5f;

bool InLeaderBoardScene() { return engine::SceneManager::Get().GetActiveScene().name() == kLeaderBoardScene; }
}  // namespace

LaserController::LaserController(Settings settings)
    : LaserLevel(settings.level),
      _isSpecialTurret(settings.isSpecialTurret),
      _layerMask(settings.layerMask),
      _shootSpawnPointHolder(std::move(settings.shootSpawnPointHolder)),
      _defaultShootFrequency(settings.defaultShootFrequency) {}

// The level and the special flag must be set before this runs. Both are turned into intervals
// here, so a later change of LaserLevel alters the bullets but not the firing rate.
void LaserController::Awake() {
  engine::GameObject& self = gameObject();
  if (auto* follower = self.GetComponentInParent<engine::SplineFollower>()) RouteFollower = follower->RefTo(follower);
  if (auto* boosts = engine::SceneManager::Get().FindObjectOfType<TurretBoosts>())
    if (auto* owner = dynamic_cast<engine::Component*>(boosts)) {
      // The raw pointer is usable only while its owner lives, so the owner's Ref is stored beside
      // it and Boosts() gives null once that has gone.
      _boostsOwner = owner->RefTo(owner);
      _boosts = boosts;
    }
  if (auto* carrier = self.GetComponentInParent<LaserMovementController>())
    ParentLaserMovementController = carrier->RefTo(carrier);
  if (auto* pool = engine::SceneManager::Get().FindObjectOfType<BulletPool>()) _bulletPool = pool->RefTo(pool);
  if (auto* animator = self.GetComponentInChildren<engine::Animator>(true)) _animator = animator->RefTo(animator);
  if (auto* trail = self.GetComponentInChildren<engine::TrailRenderer>(true)) {
    _speedTrail = trail->RefTo(trail);
    _trailerDefMat = trail->material();
  }
  // Must be read before Spawn() sets the scale to zero, since this is the size the bounce grows
  // back to.
  _fullScale = transform().localScale();

  if (engine::SplineFollower* follower = RouteFollower.Get())
    follower->followSpeed = Boosts() ? Boosts()->FollowSpeed : kSlowFollowSpeed;
  if (LaserMovementController* carrier = ParentLaserMovementController.Get()) _rayPoint = carrier->RayPoint;

  // This is an interval in seconds, 0.25 shorter per level: the default 1.5 becomes 1.25 at level
  // 1 and 0.25 at level 5, and from level 6 the floor of 0.2 holds.
  _defaultShootFrequency =
      engine::Mathf::Clamp(_defaultShootFrequency - kLevelShootStep * LaserLevel, kMinShootFrequency, 2147483648.f);
  // Comes last because it overrides the follow speed and level handled above. With an interval of
  // 0, the next shot starts on the first update after the previous one has fired.
  if (_isSpecialTurret) {
    _defaultShootFrequency = 0;
    if (engine::SplineFollower* follower = RouteFollower.Get()) follower->followSpeed = kSpecialFollowSpeed;
    _shootFrequency = 0;
    _speedUpShootFrequency = 0;
    LaserLevel = 0;
  } else {
    _shootFrequency = _defaultShootFrequency;
    _speedUpShootFrequency = _defaultShootFrequency * 0.25f;
  }
}

void LaserController::OnEnable() { EventManager::OnMouseInput.Subscribe(this, &LaserController::ChangeSpeed); }

void LaserController::OnDisable() { EventManager::OnMouseInput.Unsubscribe(this, &LaserController::ChangeSpeed); }

// The special turret's time starts only once the trail is shown, so with the default 15 seconds it
// begins to leave about 15.25 seconds after Start().
void LaserController::Start() {
  FireRateCalculate();
  SetTrailShown(false);
  Brevant::WaitAndAction(*this, kTrailShowDelay, [this] {
    SetTrailShown(true);
    if (InLeaderBoardScene())
      if (engine::SplineFollower* follower = RouteFollower.Get()) follower->followSpeed = kSpecialFollowSpeed;
    if (_isSpecialTurret) Brevant::WaitAndAction(*this, SpecialTurretUseDuration(), [this] { EndSpecialTurret(); });
  });
}

void LaserController::Update() {
  LaserMovementController* carrier = ParentLaserMovementController.Get();
  engine::SplineFollower* follower = RouteFollower.Get();

  // Waiting for room on the circle.
  if (carrier && !carrier->ShouldFollowSpline && !_isSpecialTurret) {
    if (follower) follower->follow = false;
    if (CheckCanSpawnable()) {
      carrier->ShouldFollowSpline = true;
      if (follower) follower->follow = true;
    }
    // The shot counter stands still during the wait, and the frame that finds room returns too, so
    // counting begins with the next update.
    return;
  }
  if (_isShooting || IsMerging) return;

  _shootCounter += engine::Time::deltaTime();
  // A miss does not reset the counter, so once a shot is due the ray is cast again every frame
  // until it meets a brick.
  if (_shootCounter < _shootFrequency) return;

  engine::Animator* animator = _animator.Get();
  if (_isSpecialTurret) {
    _isShooting = true;
    _shootCounter = 0;
    engine::Haptics::Play(engine::HapticType::Soft);
    if (animator)
      animator->Play("Shoot", 0, 0.f);
    else
      Shoot();  // no animation to wait for
    return;
  }

  engine::GameObject* rayPointObject = _rayPoint.Get();
  if (!rayPointObject) return;
  engine::Transform& rayPoint = rayPointObject->transform();
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(rayPoint.position(), rayPoint.forward(), hit, kRayLength, _layerMask)) {
    _isShooting = true;
    Hit = hit.gameObject()->ref();
    hit.collider->SetEnabled(false);  // reserved: no other ray can pick this brick
    _shootCounter = 0;
    rayPoint.SetLocalPosition(kRayPointRest);
    if (animator)
      animator->Play("Shoot", 0, 0.f);
    else
      Shoot();
    return;
  }
  if (carrier) SweepRayPoint(rayPoint, *carrier);
}

// No brick in sight: the aiming point searches sideways, then higher, while the counter runs on.
void LaserController::SweepRayPoint(engine::Transform& rayPoint, const LaserMovementController& carrier) {
  if (carrier.CurrentSpineIndex == 0) {
    Brevant::SetX_Pos(rayPoint, 0.f, engine::Space::Self);
    return;
  }
  const float f = _shootFrequency;
  const float c = _shootCounter;
  // The latest stage is tested first because the counter has passed the earlier limits as well.
  // With an interval of 1.25, x goes to -0.5 at 1.75 seconds and to 0.5 at 2.75, then y goes to
  // 1.53 at 3.75.
  if (c >= f + 2.5f)
    Brevant::SetY_Pos(rayPoint, 1.53f, engine::Space::Self);
  else if (c >= f + 1.5f)
    Brevant::SetX_Pos(rayPoint, 0.5f, engine::Space::Self);
  else if (c >= f + 0.5f)
    Brevant::SetX_Pos(rayPoint, -0.5f, engine::Space::Self);
}

void LaserController::Spawn(bool shouldScale) {
  if (LaserMovementController* carrier = ParentLaserMovementController.Get()) carrier->ShouldFollowSpline = false;
  // Held from the first frame, before this turret's first update can say so.
  if (engine::SplineFollower* follower = RouteFollower.Get()) follower->follow = false;
  if (shouldScale) {
    transform().SetLocalScale(glm::vec3(0.f));
    engine::Tweens::Scale(transform(), _fullScale, 0.5f).SetEase(engine::Ease::OutBounce);
  }
}

// Skips the wait: with the flag set, Update() goes straight to counting, and the room check of
// other turrets treats this carrier as started.
void LaserController::AlreadySpawned() {
  if (LaserMovementController* carrier = ParentLaserMovementController.Get()) carrier->ShouldFollowSpline = true;
}

void LaserController::FireRateCalculate() {
  if (InLeaderBoardScene()) return;
  float multiplier = Boosts() ? Boosts()->FireRateMultiplier : 1.f;
  // Written as a negation so that NaN is caught along with zero and negative values.
  if (!(multiplier > 0.f)) {
    engine::Log::Warning("Fire rate multiplier " + std::to_string(multiplier) + " is not positive; 1 used");
    multiplier = 1.f;
  }
  // The multiplier divides the quick interval, a quarter of the normal one. At level 1 that is
  // 0.3125, so a multiplier of 2 gives about 0.156 seconds, while exactly 1 restores the normal
  // 1.25.
  _shootFrequency = _speedUpShootFrequency / multiplier;
  if (multiplier == 1.f) _shootFrequency = _defaultShootFrequency;
}

void LaserController::ChangeSpeed(bool isSpeedUp) {
  if (_isSpecialTurret) return;
  const TurretBoosts* boosts = Boosts();
  // While the fire rate upgrade is on, the interval set by FireRateCalculate() stays, and input
  // changes only the trail and the follow speed.
  const bool keepRate = boosts && boosts->IsFireRateUpgradeOn;
  engine::TrailRenderer* trail = _speedTrail.Get();
  if (trail) trail->material() = _trailerDefMat;
  if (isSpeedUp) {
    if (trail) trail->time = kSpeedTrailTime;
    if (!keepRate) _shootFrequency = _speedUpShootFrequency;
  } else {
    if (!keepRate) _shootFrequency = _defaultShootFrequency;
    if (trail) trail->time = 0.f;
  }
  if (engine::SplineFollower* follower = RouteFollower.Get())
    follower->followSpeed = boosts ? boosts->FollowSpeed : kSlowFollowSpeed;
}

bool LaserController::CheckCanSpawnable() const {
  const LaserMovementController* own = ParentLaserMovementController.Get();
  if (!own || own->CurrentSpineIndex != 0) return true;  // a carrier on the spiral never waits
  const auto* carriers = SplineController::Carriers();
  if (!carriers) return true;
  for (const auto& ref : *carriers) {
    const LaserMovementController* other = ref.Get();
    // Carriers still waiting are skipped, otherwise two new ones could block each other for good.
    if (!other || other == own || !other->ShouldFollowSpline || other->CurrentSpineIndex != 0) continue;
    const engine::SplineFollower* follower = other->PlayerSplineFollower.Get();
    // A started carrier at 0.15 of the circle blocks the start; one at 0.25 has cleared it.
    if (follower && follower->percent() <= kRoomAhead) return false;
  }
  return true;
}

int LaserController::GetBullet() {
  BulletPool* pool = _bulletPool.Get();
  if (!pool) return -1;
  const int slot = pool->GetBullet();
  // With five looks, level 7 shows look 4, while unstoppable bullets take look 0 at every level.
  const bool unstoppable = Boosts() && Boosts()->IsBulletsUnstoppable;
  // A level beyond the pool's looks shows the boldest one.
  if (pool->lookCount() > 0) pool->bullet(slot).look = std::min(unstoppable ? 0 : LaserLevel, pool->lookCount() - 1);
  return slot;
}

void LaserController::Shoot() {
  if (!_isShooting) return;
  if (Boosts() && Boosts()->IsDoubleShootBoostActive)
    Brevant::WaitAndAction(*this, kDoubleShotDelay, [this] { DoubleShotVolley(); });
  // Hit is tested again because the reserved brick may have gone during the animation; the first
  // barrel then fires unaimed like the others.
  if (engine::Transform* barrels = shootSpawnPointHolder())
    for (int i = 0; i < barrels->childCount(); ++i) FireFromBarrel(barrels->GetChild(i), i == 0 && Hit);
  // Cleared even without a barrel holder, or Update() would never start another shot.
  _isShooting = false;
  Hit.Reset();
}

// Runs after Shoot() has reset Hit, so no barrel aims. A merge can begin during the delay, hence
// the check before each barrel.
void LaserController::DoubleShotVolley() {
  engine::Transform* barrels = shootSpawnPointHolder();
  if (!barrels) return;
  for (int i = 0; i < barrels->childCount(); ++i) {
    if (IsMerging) {
      _isShooting = false;
      return;
    }
    FireFromBarrel(barrels->GetChild(i), false);
  }
}

void LaserController::FireFromBarrel(engine::Transform& barrel, bool aimed) {
  const int slot = GetBullet();
  BulletPool* pool = _bulletPool.Get();
  if (slot < 0 || !pool) return;
  // Take this reference only after GetBullet(): a dry pool grows its vector, which can move the
  // slots.
  Bullet& bullet = pool->bullet(slot);
  bullet.position = barrel.position();
  bullet.rotation = barrel.rotation();
  bullet.ResetBullet();
  if (aimed) bullet.Target = Hit;
  const bool unstoppable = Boosts() && Boosts()->IsBulletsUnstoppable;
  // The bullet must be placed and reset by now. The parent is passed because its forward gives the
  // flight line.
  pool->Shoot(slot, aimed, transform().parent(), unstoppable, _isSpecialTurret, LaserLevel);
}

void LaserController::EndSpecialTurret() {
  LaserMovementController* carrier = ParentLaserMovementController.Get();
  if (carrier) carrier->ShouldFollowSpline = false;
  if (engine::SplineFollower* follower = RouteFollower.Get()) follower->follow = false;
  if (carrier) {
    engine::Ref<engine::GameObject> carrierObject = carrier->gameObject().ref();
    Brevant::WaitAndAction(*this, 0.45f, [carrierObject] {
      if (engine::GameObject* gone = carrierObject.Get()) engine::GameObject::Destroy(gone);
    });
  }
  // Shrinking runs from 0.2 to 0.325 seconds, ahead of the carrier's destruction at 0.45, so the
  // callback can still read the turret's position. IsMerging keeps Update() from starting shots
  // meanwhile.
  Brevant::WaitAndAction(*this, 0.2f, [this] {
    IsMerging = true;
    engine::Tweens::Scale(transform(), _fullScale * 0.1f, 0.125f).OnComplete([this] {
      if (OnSpecialTurretShrunk) OnSpecialTurretShrunk(transform().position());
    });
  });
}

void LaserController::SetTrailShown(bool shown) {
  if (engine::TrailRenderer* trail = _speedTrail.Get()) trail->SetEnabled(shown);
}

engine::Transform* LaserController::shootSpawnPointHolder() const {
  engine::GameObject* holder = _shootSpawnPointHolder.Get();
  return holder ? &holder->transform() : nullptr;
}

void LaserController::SetSpecialTurretUseDuration(float seconds) {
  // NaN, infinity, zero and negative values fall back to 15 seconds. The value is shared by all
  // turrets and read when a countdown starts, so running countdowns keep theirs.
  _specialTurretUseDuration = std::isfinite(seconds) && seconds > 0.f ? seconds : kDefaultSpecialTurretUseDuration;
}

}  // namespace game
