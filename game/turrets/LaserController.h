#pragma once
// One turret on its carrier. Every shooting interval it casts a ray at the tower from the
// carrier's aiming point; a brick it meets is reserved (its collider goes off, so no other
// ray picks it), the "Shoot" animation plays, and at the animation's firing moment one bullet
// leaves each barrel, the first aimed at the reserved brick. A new turret waits on the circle
// until the carriers ahead have made room. The offers' special turret does not aim, fires as
// fast as its animation allows and removes itself after its time.
#include <functional>

#include <glm/vec3.hpp>

#include "engine/physics/LayerMask.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/PhysicsLayers.h"
#include "game/turrets/TurretBoosts.h"

namespace engine {
class Animator;
class GameObject;
class SplineFollower;
class TrailRenderer;
}  // namespace engine

namespace game {

class BulletPool;
class LaserMovementController;

class LaserController : public engine::Component {
 public:
  static constexpr float kDefaultShootFrequency = 1.5f;
  static constexpr float kLevelShootStep = 0.25f;
  static constexpr float kMinShootFrequency = 0.2f;
  static constexpr float kRayLength = 99.f;
  static constexpr float kRoomAhead = 0.2f;  // route percent a started carrier must clear
  static constexpr float kSpecialFollowSpeed = 6.f;
  static constexpr float kDoubleShotDelay = 0.1f;
  static constexpr float kTrailShowDelay = 0.25f;
  static inline const glm::vec3 kRayPointRest{0.f, 1.03f, 0.61f};

  // The template's values.
  struct Settings {
    int level = 1;
    bool isSpecialTurret = false;
    int layerMask = engine::LayerMask::Bit(PhysicsLayers::kBrick);
    engine::Ref<engine::GameObject> shootSpawnPointHolder;  // its children are the barrels
    float defaultShootFrequency = kDefaultShootFrequency;
  };

  LaserController() = default;
  explicit LaserController(Settings settings);

  int LaserLevel = 1;  // 1 upward; 0 for the special turret
  bool IsMerging = false;
  // A special turret's end: called where it has shrunk away (its spawner shows the burst).
  std::function<void(glm::vec3)> OnSpecialTurretShrunk;
  engine::Ref<LaserMovementController> ParentLaserMovementController;
  engine::Ref<engine::SplineFollower> RouteFollower;
  engine::Ref<engine::GameObject> Hit;  // the brick reserved for the next volley

  bool IsSpecialTurret() const { return _isSpecialTurret; }
  void SetSpecialTurret(bool special) { _isSpecialTurret = special; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

  // Waits for room, appearing with a bounce when shouldScale.
  void Spawn(bool shouldScale);
  void AlreadySpawned();
  void FireRateCalculate();
  void ChangeSpeed(bool isSpeedUp);
  bool CheckCanSpawnable() const;
  // A bullet slot of the scene's pool showing this turret's look, or -1 without a pool.
  int GetBullet();
  // The firing moment of the "Shoot" animation.
  void Shoot();

  float shootFrequency() const { return _shootFrequency; }
  float defaultShootFrequency() const { return _defaultShootFrequency; }
  float speedUpShootFrequency() const { return _speedUpShootFrequency; }
  bool isShooting() const { return _isShooting; }
  engine::Transform* shootSpawnPointHolder() const;

  // How long a special turret stays, handed in by the offer scheduler of each map (checked > 0).
  static void SetSpecialTurretUseDuration(float seconds);
  static float SpecialTurretUseDuration() { return _specialTurretUseDuration; }

 private:
  void DoubleShotVolley();
  void FireFromBarrel(engine::Transform& barrel, bool aimed);
  void EndSpecialTurret();
  void SweepRayPoint(engine::Transform& rayPoint, const LaserMovementController& carrier);
  void SetTrailShown(bool shown);

  static constexpr float kDefaultSpecialTurretUseDuration = 15.f;
  static inline float _specialTurretUseDuration = kDefaultSpecialTurretUseDuration;
  bool _isSpecialTurret = false;
  engine::Ref<engine::TrailRenderer> _speedTrail;
  int _layerMask = engine::LayerMask::Bit(PhysicsLayers::kBrick);
  engine::Ref<engine::GameObject> _shootSpawnPointHolder;
  engine::Ref<BulletPool> _bulletPool;
  float _shootFrequency = 0;
  float _defaultShootFrequency = kDefaultShootFrequency;
  float _speedUpShootFrequency = 0;
  float _shootCounter = 0;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::GameObject> _rayPoint;
  bool _isShooting = false;
  // The tap controller's boosts, when there is one (its component keeps the handle alive).
  const TurretBoosts* Boosts() const { return _boostsOwner ? _boosts : nullptr; }
  engine::Ref<engine::Component> _boostsOwner;
  const TurretBoosts* _boosts = nullptr;
  engine::Material _trailerDefMat;
  glm::vec3 _fullScale{1.f};
};

}  // namespace game
