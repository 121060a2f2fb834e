#pragma once
// One pooled bullet. A turret places it at a barrel, resets it and fires it: an aimed bullet
// flies to the brick its turret reserved and breaks it on arrival; an unaimed one flies
// toward the world's vertical axis and breaks the first brick it touches; an unstoppable one
// breaks every brick it passes through. Every break goes through the brick's floor, with the
// firing turret's level. The bullet goes back to its pool when its flight is over.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class TrailRenderer;
}  // namespace engine

namespace game {

class BulletPool;

class BulletController : public engine::Component {
 public:
  static constexpr float kSpeed = 10.f;              // units per second
  static constexpr float kSpecialTurretSpeed = 18.f;
  static constexpr float kStoppableReach = 2.f;      // flight end past the axis, unaimed
  static constexpr float kUnstoppableReach = 20.f;
  static constexpr float kUnstoppableTargetDelay = 0.05f;

  engine::Ref<engine::GameObject> Target;  // the reserved brick of an aimed bullet
  std::vector<engine::Ref<engine::TrailRenderer>> TrailRenderers;

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;

  // Stops the flight, clears the trails and forgets the target.
  void ResetBullet();
  // player: the firing carrier's placement (its forward gives the flight line), may be null.
  void Shoot(bool isTarget, engine::Transform* player, bool isUnstoppable, bool isSpecialTurret,
             BulletPool* bulletPool, int laserLevel);

  bool isHit() const { return _isHit; }
  bool isUnstoppable() const { return _isUnstoppable; }
  int laserLevel() const { return _laserLevel; }

 private:
  enum class Arrival { ReturnOnly, BreakTarget };

  void FlyTo(const glm::vec3& point, float speed, Arrival arrival);
  void OnArrived();
  void ReturnToPool();
  // The brick's floor breaks it; false when the brick has no floor above it.
  bool BreakThroughFloor(engine::GameObject& brick);

  bool _isHit = false;
  bool _isUnstoppable = false;
  engine::Ref<BulletPool> _bulletPool;
  int _laserLevel = 0;
  engine::Tween _flight;
  Arrival _arrival = Arrival::ReturnOnly;
};

}  // namespace game
