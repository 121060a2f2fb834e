#pragma once
// The scene's bullets: a flat pool of plain Bullet slots, sized when the map starts, that this
// component steps once a frame after the tweens (where a moving object's tween would put it),
// finding hits by testing each bullet's path since the last frame against the brick layer,
// and draws instanced with their trails. No scene object, collider or allocation per shot; a
// dry pool adds a slot, which stays. The looks depend on the map scene (one set per map).
#include <memory>
#include <vector>

#include "engine/render/InstancedDraw.h"
#include "engine/scene/Component.h"
#include "game/turrets/Bullet.h"
#include "game/turrets/BulletLooks.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class BulletPool : public engine::Component, public engine::InstancedDraw {
 public:
  static constexpr float kSpeed = 10.f;  // units per second
  static constexpr float kSpecialTurretSpeed = 18.f;
  static constexpr float kStoppableReach = 2.f;  // flight end past the axis, unaimed
  static constexpr float kUnstoppableReach = 20.f;
  static constexpr float kUnstoppableTargetDelay = 0.05f;
  // A bullet touches a brick this far ahead of its centre (its size).
  static constexpr float kContactRadius = 0.07f;

  struct Settings {
    std::shared_ptr<const BulletLooks> firstLevelHolder;   // map scene 2
    std::shared_ptr<const BulletLooks> secondLevelHolder;  // any other scene (map scene 3 among them)
    std::shared_ptr<const BulletLooks> thirdLevelHolder;   // map scene 4
    int size = 0;
  };

  BulletPool() = default;
  explicit BulletPool(Settings settings);

  void Awake() override;
  void LateUpdate() override;

  // A free slot, made active with no look and no flight; a dry pool grows by one.
  int GetBullet();
  Bullet& bullet(int slot) { return _bullets[static_cast<size_t>(slot)]; }
  const Bullet& bullet(int slot) const { return _bullets[static_cast<size_t>(slot)]; }
  // Adds free slots until there are size of them; they go out after every slot held before,
  // in the order a dry pool would add them.
  void WarmTo(int size);
  // Fires the placed, reset bullet. player: the firing carrier's placement (its forward gives
  // the flight line), may be null. A bullet with nowhere to fly goes straight back.
  void Shoot(int slot, bool isTarget, const engine::Transform* player, bool isUnstoppable, bool isSpecialTurret,
             int laserLevel);
  // Takes the bullet out of play and frees its slot (a free slot is left alone).
  void ReturnObj(int slot);

  int lookCount() const { return _currentBullet ? static_cast<int>(_currentBullet->looks.size()) : 0; }
  const std::shared_ptr<const BulletLooks>& currentBullet() const { return _currentBullet; }
  size_t size() const { return _bullets.size(); }
  size_t freeCount() const { return _free.size(); }
  size_t activeCount() const { return _bullets.size() - _free.size(); }

  void AddMeshes(MeshSink& sink) override;
  void AddTrails(TrailSink& sink, float now) override;

 private:
  void Step(int slot, float dt, double now);
  void FlyTo(Bullet& bullet, const glm::vec3& point, float speed, Bullet::Arrival arrival);
  // Breaks what the bullet's path from..to meets; false when that ended the bullet.
  bool HitAlong(int slot, const glm::vec3& from, const glm::vec3& to);
  void OnArrived(int slot);
  // The brick's floor breaks it; false when the brick has no floor above it.
  static bool BreakThroughFloor(engine::GameObject& brick, int laserLevel);

  std::shared_ptr<const BulletLooks> _firstLevelHolder;
  std::shared_ptr<const BulletLooks> _secondLevelHolder;
  std::shared_ptr<const BulletLooks> thirdLevelHolder;
  std::shared_ptr<const BulletLooks> _currentBullet;
  int _size = 0;
  std::vector<Bullet> _bullets;
  std::vector<int> _free;  // a stack: the slot returned last is the next one out
};

}  // namespace game
