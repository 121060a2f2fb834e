#pragma once
// A simulated body: gravity, forces, velocities and contacts move its object. Its shape is
// every collider on its object and below it that has no nearer body; it writes its pose
// back to the Transform after every step, and moving the Transform (or MovePosition)
// teleports it. A kinematic body is moved only by its Transform and pushes dynamic ones;
// parts that move under it (a floor sliding in a tower) are followed too.
// It joins the world in OnEnable and leaves it in OnDisable; leaving clears its motion.
//
// Not supported: a body whose colliders mix triggers and solids collides with all of them;
// a collider moved under another body by re-parenting joins it at its next enable.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Placement.h"
#include "engine/scene/Component.h"

class btCompoundShape;
class btEmptyShape;
class btRigidBody;

namespace engine {

class Collider;
class PhysicsWorld;
struct WorldShape;

enum class ForceMode {
  Force,           // mass × acceleration, spread over the next step
  Acceleration,    // like Force, ignoring mass
  Impulse,         // instant change of momentum
  VelocityChange,  // instant change of velocity, ignoring mass
};

// Axes the simulation may not move or turn the body along (the engine's flag values).
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return _mass; }
  void SetMass(float mass);
  glm::vec3 velocity() const;
  void SetVelocity(const glm::vec3& velocity);
  glm::vec3 angularVelocity() const;  // radians per second
  void SetAngularVelocity(const glm::vec3& velocity);
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

  bool isKinematic() const { return _isKinematic; }
  void SetKinematic(bool kinematic);
  bool useGravity() const { return _useGravity; }
  void SetUseGravity(bool use);
  RigidbodyConstraints constraints() const { return _constraints; }
  void SetConstraints(RigidbodyConstraints constraints);
  float drag() const { return _drag; }  // per second; 0 = none
  void SetDrag(float drag);
  float angularDrag() const { return _angularDrag; }
  void SetAngularDrag(float drag);

  // The body's pose (the Transform's while it is out of the world).
  glm::vec3 position() const;
  glm::quat rotation() const;
  // Moves the body and its Transform now; a kinematic body gets the velocity of the move.
  void MovePosition(const glm::vec3& position);
  void MoveRotation(const glm::quat& rotation);

  bool IsSleeping() const;
  void WakeUp();
  bool isInWorld() const { return _bodyIndex != kNoIndex; }
  const std::vector<Collider*>& colliders() const { return _colliders; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Collider;
  friend class PhysicsWorld;
  static constexpr uint32_t kNoIndex = ~0u;

  void Join();
  void Leave(bool keepColliders);
  void MakeBulletObjects();
  void Attach(Collider& collider);
  void AddChild(Collider& collider);
  void Detach(Collider& collider);
  void RemoveChild(Collider& collider);
  void ColliderChanged(Collider& collider);
  bool MeasureParts(bool all);
  void RebuildPartTreeAfterGrowth();
  void UseShapeForColliders();
  static bool IsAtBodyOrigin(const WorldShape& shape);
  void ApplyMassAndFlags();
  void ApplyMotionSettings();
  void SyncFromTransform();
  void WriteBack();
  glm::vec3 LinearFactor() const;

  PhysicsWorld* _world = nullptr;
  Transform* _transform = nullptr;
  std::unique_ptr<btCompoundShape> _compound;
  std::unique_ptr<btEmptyShape> _noShape;  // while it has no collider
  std::unique_ptr<btRigidBody> _rigidBody;
  std::vector<Collider*> _colliders;  // in the order of the compound's children
  std::vector<Collider*> _scratch;
  glm::vec3 _velocity{0.f};  // held while out of the world
  glm::vec3 _angularVelocity{0.f};
  glm::vec3 _velocityBeforeStep{0.f};
  Placement _bodyPlacement;  // the body's own frame: no offset, its lossy scale
  float _mass = 1.f;
  float _drag = 0.f;
  float _angularDrag = 0.05f;
  RigidbodyConstraints _constraints = RigidbodyConstraints::None;
  uint64_t _syncedVersion = 0;
  uint32_t _bodyIndex = kNoIndex;
  uint32_t _triggerParts = 0;
  uint32_t _partsAtRebuild = 0;
  bool _isKinematic = false;
  bool _useGravity = true;
};

}  // namespace engine
