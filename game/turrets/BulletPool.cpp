/*
 * Keeps bullets in numbered slots of one vector and flies them itself, finding bricks on the way
 * by raycast. A caller takes a slot from GetBullet, resets and places the bullet, sets its look
 * and target, and calls Shoot; LateUpdate then steps it until ReturnObj puts the slot back on the
 * free stack. AddMeshes and AddTrails draw from the same slots. GetBullet and WarmTo can move the
 * vector's storage, and a break can lead to new shots, so a slot number outlives a break but a
 * Bullet reference may not.
 */
#include "game/turrets/BulletPool.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/core/PhysicsLayers.h"
#include "game/tower/TowerFloorController.h"

namespace game {
namespace {
// More bricks than any path crosses in one frame: a guard against a brick that will not go.
constexpr int kMaxBreaksPerStep = 32;
// The routines' tolerance for summed frame times, so the target breaks in the frame a delayed call would.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

BulletPool::BulletPool(Settings settings)
    : _firstLevelHolder(std::move(settings.firstLevelHolder)),
      _secondLevelHolder(std::move(settings.secondLevelHolder)),
      thirdLevelHolder(std::move(settings.thirdLevelHolder)),
      _size(settings.size) {}

void BulletPool::Awake() {
  const int buildIndex = engine::SceneManager::Get().GetActiveScene().buildIndex();
  if (buildIndex == 2)
    _currentBullet = _firstLevelHolder;
  else if (buildIndex == 4)
    _currentBullet = thirdLevelHolder;
  else
    _currentBullet = _secondLevelHolder;
  const size_t size = static_cast<size_t>(std::max(_size, 0));
  _bullets.assign(size, Bullet{});
  _free.clear();
  _free.reserve(size);
  for (size_t i = size; i-- > 0;) _free.push_back(static_cast<int>(i));  // slot 0 first out
}

int BulletPool::GetBullet() {
  int slot;
  if (_free.empty()) {
    slot = static_cast<int>(_bullets.size());
    _bullets.emplace_back();
    // Room for the slot on its way back, so returning never allocates.
    if (_free.capacity() < _bullets.size()) _free.reserve(_bullets.capacity());
  } else {
    slot = _free.back();
    _free.pop_back();
  }
  // Only active and look are set here. Target, isHit, targetBreakAt and stopsAtFirstBrick may
  // still hold the last flight's values until ResetBullet clears them, so the reset has to come
  // before Shoot.
  Bullet& b = bullet(slot);
  b.active = true;
  b.look = -1;
  return slot;
}

void BulletPool::WarmTo(int size) {
  if (size <= 0 || static_cast<size_t>(size) <= _bullets.size()) return;
  const int held = static_cast<int>(_bullets.size());
  _bullets.resize(static_cast<size_t>(size));
  _free.reserve(static_cast<size_t>(size));
  // The stack is taken from the back: the new slots go under the free ones, lowest on top.
  std::vector<int> added;
  added.reserve(static_cast<size_t>(size - held));
  for (int slot = size; slot-- > held;) added.push_back(slot);
  // With 4 slots held and 3, 1 on the stack, growing to 7 gives 6, 5, 4, 3, 1: slot 1 still goes
  // out first, then 3, then the new slot 4.
  _free.insert(_free.begin(), added.begin(), added.end());
}

void BulletPool::ReturnObj(int slot) {
  if (slot < 0 || static_cast<size_t>(slot) >= _bullets.size()) return;
  Bullet& b = bullet(slot);
  // A second return must do nothing, or the slot would stand twice on the stack and two shots
  // would share one bullet.
  if (!b.active) return;
  b.active = false;
  b.flying = false;
  b.look = -1;
  b.trail.Clear();
  _free.push_back(slot);
}

void BulletPool::Shoot(int slot, bool isTarget, const engine::Transform* player, bool isUnstoppable,
                       bool isSpecialTurret, int laserLevel) {
  Bullet& b = bullet(slot);
  b.isUnstoppable = isUnstoppable;
  b.laserLevel = laserLevel;

  const float speed = (player && isSpecialTurret) ? kSpecialTurretSpeed : kSpeed;
  // Flights end on the horizontal line through the world's vertical axis, at the bullet's height.
  const float height = b.position.y;
  // The y of forward is dropped, so the flight ends at the height it began. Forward (0.6, 0, 0.8)
  // at height 4.5 with k = 20 gives (12, 4.5, 16).
  auto axisPoint = [player, height](float k) {
    const glm::vec3 f = player->forward();
    return glm::vec3(k * f.x, height, k * f.z);
  };

  if (isTarget) {
    if (isUnstoppable) {
      if (!player) {
        ReturnObj(slot);
        return;
      }
      FlyTo(b, axisPoint(kUnstoppableReach), speed, Bullet::Arrival::ReturnOnly);
      // Step breaks the target once this time is reached, whether or not the path meets it.
      b.targetBreakAt = engine::Time::timeAsDouble() + kUnstoppableTargetDelay;
      return;
    }
    engine::GameObject* target = b.Target.Get();
    if (!target) {
      ReturnObj(slot);
      return;
    }
    FlyTo(b, target->transform().position(), speed, Bullet::Arrival::BreakTarget);
    return;
  }

  if (!player) {
    ReturnObj(slot);
    return;
  }
  FlyTo(b, axisPoint(isUnstoppable ? kUnstoppableReach : kStoppableReach), speed, Bullet::Arrival::ReturnOnly);
  // An unaimed, stoppable shot that still has a Target passes bricks without breaking them, since
  // Step casts no ray for it.
  b.stopsAtFirstBrick = !isUnstoppable && !b.Target;
}

void BulletPool::FlyTo(Bullet& b, const glm::vec3& point, float speed, Bullet::Arrival arrival) {
  b.flying = true;
  b.destination = point;
  b.speed = speed;
  b.arrival = arrival;
}

void BulletPool::LateUpdate() {
  const float dt = engine::Time::deltaTime();
  if (!(dt > 0.f)) return;  // time stands still: so do bullets
  const double now = engine::Time::timeAsDouble();
  // Bullets fired by a break in this step start moving next frame.
  const int count = static_cast<int>(_bullets.size());
  for (int slot = 0; slot < count; ++slot)
    if (_bullets[static_cast<size_t>(slot)].flying) Step(slot, dt, now);
}

// The slot is looked up again after every break: a break may fire bullets and grow the pool.
void BulletPool::Step(int slot, float dt, double now) {
  {
    Bullet& b = bullet(slot);
    if (b.targetBreakAt >= 0.0 && now + kTimeTolerance >= b.targetBreakAt) {
      // Cleared before the break: the target breaks once, and the break may leave b dangling.
      b.targetBreakAt = -1.0;
      if (engine::GameObject* target = b.Target.Get()) BreakThroughFloor(*target, b.laserLevel);
    }
  }
  Bullet& b = bullet(slot);
  if (!b.active || !b.flying) return;
  const glm::vec3 from = b.position;
  const glm::vec3 toEnd = b.destination - from;
  const float left = glm::length(toEnd);
  const float step = b.speed * dt;
  // The last step lands on the end exactly: with 0.1 left and a step of 0.2 the bullet does not
  // overshoot. It also covers left = 0, which would divide by zero below.
  const bool arrived = left <= step;
  b.position = arrived ? b.destination : from + toEnd * (step / left);
  if ((b.stopsAtFirstBrick || b.isUnstoppable) && !HitAlong(slot, from, b.position)) return;
  if (arrived) OnArrived(slot);
}

bool BulletPool::HitAlong(int slot, const glm::vec3& from, const glm::vec3& to) {
  const glm::vec3 path = to - from;
  const float length = glm::length(path);
  if (length <= 0.f) return true;
  const glm::vec3 direction = path / length;
  const int bricks = engine::LayerMask::Bit(PhysicsLayers::kBrick);
  for (int i = 0; i < kMaxBreaksPerStep; ++i) {
    engine::RaycastHit hit;
    // Each pass casts from the same start; the bricks already dealt with are off, so the nearest
    // one left is hit next. The added radius reaches bricks just ahead of the bullet.
    if (!engine::Physics::Raycast(from, direction, hit, length + kContactRadius, bricks)) return true;
    engine::GameObject& brick = *hit.gameObject();
    Bullet& b = bullet(slot);
    const int level = b.laserLevel;
    if (b.stopsAtFirstBrick) {
      b.flying = false;
      BreakThroughFloor(brick, level);
      // The slot goes back only after the break, so a shot fired by that break cannot take it.
      ReturnObj(slot);
      return false;
    }
    // Unstoppable: the brick's collider goes off, so the path goes on to the next one.
    BreakThroughFloor(brick, level);
    hit.collider->SetEnabled(false);
  }
  return true;
}

void BulletPool::OnArrived(int slot) {
  Bullet& b = bullet(slot);
  b.flying = false;
  if (b.arrival == Bullet::Arrival::BreakTarget && !b.isHit) {
    b.isHit = true;
    if (engine::GameObject* target = b.Target.Get()) BreakThroughFloor(*target, b.laserLevel);
  }
  ReturnObj(slot);
}

bool BulletPool::BreakThroughFloor(engine::GameObject& brick, int laserLevel) {
  TowerFloorController* floor = brick.GetComponentInParent<TowerFloorController>();
  if (!floor) return false;
  floor->BreakBrick(brick.transform(), static_cast<float>(laserLevel));
  return true;
}

void BulletPool::AddMeshes(MeshSink& sink) {
  if (!isActiveAndEnabled() || !_currentBullet) return;
  const auto& looks = _currentBullet->looks;
  for (const Bullet& b : _bullets) {
    if (!b.active || b.look < 0 || static_cast<size_t>(b.look) >= looks.size()) continue;
    const BulletLooks::Look& look = looks[static_cast<size_t>(b.look)];
    // The look's own shape applies first, then the barrel's turn, then the move to the bullet's
    // position in the fourth column.
    glm::mat4 model = glm::mat4_cast(b.rotation);
    model[3] = glm::vec4(b.position, 1.f);
    sink.Add(look.mesh, model * look.shape, look.color, look.emission);
  }
}

void BulletPool::AddTrails(TrailSink& sink, float now) {
  if (!isActiveAndEnabled() || !_currentBullet) return;
  const engine::TrailStyle& style = _currentBullet->trail;
  for (Bullet& b : _bullets) {
    if (!b.active) continue;
    // Active bullets that are not yet flying are sampled too; ReturnObj empties the trail, so it
    // ends with the bullet.
    b.trail.Sample(b.position, now, style);
    sink.Add(b.trail, style);
  }
}

}  // namespace game
