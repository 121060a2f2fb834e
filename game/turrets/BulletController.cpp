/*
 * Flies one bullet object by a tween and breaks bricks on trigger contact, after a short delay or
 * at the end of the flight. The calling order matters: ResetBullet clears Target, so the target is
 * set after it and before Shoot. Shoot picks the end point and what arrival does; from there
 * OnTriggerEnter or OnArrived finishes the flight and hands the bullet back through ReturnToPool.
 * Hits go through BreakThroughFloor to the brick's floor, which does the counting.
 */
#include "game/turrets/BulletController.h"

#include "engine/physics/Collider.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/core/Brevant.h"
#include "game/core/PhysicsLayers.h"
#include "game/tower/TowerFloorController.h"
#include "game/turrets/BulletPool.h"

namespace game {

void BulletController::Awake() {
  std::vector<engine::TrailRenderer*> trails;
  gameObject().GetComponentsInChildren<engine::TrailRenderer>(trails, true);
  TrailRenderers.clear();
  for (engine::TrailRenderer* trail : trails) TrailRenderers.push_back(trail->RefTo(trail));
}

void BulletController::ResetBullet() {
  // The flight is the only tween a bullet ever has.
  _flight.Kill();
  for (const auto& trail : TrailRenderers)
    if (trail) trail->Clear();
  Target.Reset();
  _isHit = false;
  _isUnstoppable = false;
}

void BulletController::Shoot(bool isTarget, engine::Transform* player, bool isUnstoppable, bool isSpecialTurret,
                             BulletPool* bulletPool, int laserLevel) {
  _isUnstoppable = isUnstoppable;
  _bulletPool = bulletPool ? bulletPool->RefTo(bulletPool) : engine::Ref<BulletPool>();
  _laserLevel = laserLevel;

  const float speed = (player && isSpecialTurret) ? kSpecialTurretSpeed : kSpeed;
  // Flights end on the horizontal line through the world's vertical axis, at the bullet's height.
  const float height = transform().position().y;
  // Reads player without a check, so each use comes after a null test. Forward (0, 0, 1) at height
  // 3 with k = 2 gives (0, 3, 2), two units beyond the axis.
  auto axisPoint = [player, height](float k) {
    const glm::vec3 f = player->forward();
    return glm::vec3(k * f.x, height, k * f.z);
  };

  if (isTarget) {
    if (_isUnstoppable) {
      if (!player) {
        ReturnToPool();
        return;
      }
      FlyTo(axisPoint(kUnstoppableReach), speed, Arrival::ReturnOnly);
      // The target breaks by time, whether or not the flight touches it: at speed 10 the bullet
      // has gone about 0.5 units by then. Should contact break it first, BreakBrick ignores the
      // inactive brick.
      Brevant::WaitAndAction(*this, kUnstoppableTargetDelay, [this] {
        if (engine::GameObject* target = Target.Get()) BreakThroughFloor(*target);
      });
      return;
    }
    engine::GameObject* target = Target.Get();
    if (!target) {
      ReturnToPool();
      return;
    }
    // The end point is fixed here, so a floor that slides later does not bend the flight.
    FlyTo(target->transform().position(), speed, Arrival::BreakTarget);
    return;
  }

  if (!player) {
    ReturnToPool();
    return;
  }
  FlyTo(axisPoint(_isUnstoppable ? kUnstoppableReach : kStoppableReach), speed, Arrival::ReturnOnly);
}

void BulletController::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& brick = other.gameObject();
  if (brick.layer() != PhysicsLayers::kBrick) return;
  if (!Target && !_isUnstoppable) {
    // An unaimed bullet stops at the first brick it touches.
    _flight.Kill();
    BreakThroughFloor(brick);
    gameObject().SetActive(false);
    ReturnToPool();
    return;
  }
  if (_isUnstoppable) {
    BreakThroughFloor(brick);
    // The collider comes back on through SetBricksCollidable when the floor ends its next slide.
    other.SetEnabled(false);
  }
  // An aimed bullet breaks only its target, on arrival.
}

void BulletController::FlyTo(const glm::vec3& point, float speed, Arrival arrival) {
  _arrival = arrival;
  // SetSpeedBased makes the third argument units per second instead of a duration.
  _flight = engine::Tweens::Move(transform(), point, speed)
                .SetSpeedBased()
                .SetEase(engine::Ease::Linear)
                .OnComplete([this] { OnArrived(); });
}

void BulletController::OnArrived() {
  if (_arrival == Arrival::BreakTarget && !_isHit) {
    _isHit = true;
    if (engine::GameObject* target = Target.Get()) BreakThroughFloor(*target);
  }
  ReturnToPool();
}

void BulletController::ReturnToPool() {
  if (BulletPool* pool = _bulletPool.Get()) {
    pool->ReturnObj(this);
    return;
  }
  // No pool to go back to (it was never given or is gone): just take the bullet out of play.
  gameObject().SetActive(false);
}

bool BulletController::BreakThroughFloor(engine::GameObject& brick) {
  TowerFloorController* floor = brick.GetComponentInParent<TowerFloorController>();
  if (!floor) return false;
  floor->BreakBrick(brick.transform(), static_cast<float>(_laserLevel));
  return true;
}

}  // namespace game
