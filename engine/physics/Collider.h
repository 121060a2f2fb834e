#pragma once
// Base of the shapes that take part in physics: ray casts, overlaps, trigger and contact
// callbacks.
//
// A collider joins the current PhysicsWorld in OnEnable and leaves it in OnDisable, so
// disabling it, or deactivating its object (as pools do), takes it out of every query at
// once. It belongs to the nearest enabled Rigidbody on its object or above it, and moves
// with that body; without one it is static: it follows its Transform, and when that (or one
// above it) moves it puts itself on the world's list of moved colliders, so a sync visits
// only those. A whole set of colliders that turns together (a tower of bricks) is cheapest
// under one kinematic Rigidbody: turning it moves one Bullet object.
// Its layer is always its GameObject's current layer; its size is scaled by the lossy scale.
// Subclasses that override OnEnable/OnDisable must call these.
#include <cstdint>
#include <memory>

#include "engine/physics/Placement.h"
#include "engine/physics/WorldShape.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component, private TransformListener {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger() const { return _isTrigger; }
  // A trigger reports OnTriggerEnter and pushes nothing.
  void SetTrigger(bool trigger);
  Rigidbody* attachedRigidbody() const { return _body; }
  // Enabled on an active object, hence seen by queries.
  bool isInWorld() const { return _contactId != 0; }
  int layer() const;
  // The primitive in world space, as of the last sync with the Transforms.
  WorldShape worldShape() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // The primitive of an object placed at position and rotation with the given (lossy) scale.
  virtual WorldShape ComputeShape(const glm::vec3& position, const glm::quat& rotation,
                                  const glm::vec3& scale) const = 0;
  // Subclasses call this when their size or centre changed.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;
  static constexpr uint32_t kNoIndex = ~0u;
  enum Change { kUnchanged = 0, kMoved = 1, kResized = 2 };

  void OnTransformChanged() override;
  void Join();
  void Leave();
  Rigidbody* FindBody(const Rigidbody* joining) const;
  void MakeBulletObjects(WorldShape::Kind kind);
  bool ApplySize();
  void SyncStatic();
  int PlaceOnBody(const Placement& placement);

  PhysicsWorld* _world = nullptr;
  Rigidbody* _body = nullptr;
  Transform* _transform = nullptr;
  std::unique_ptr<btCollisionShape> _shape;    // made once, rescaled in place
  std::unique_ptr<btCollisionObject> _object;  // Bullet's object while static
  WorldShape _placedShape;                     // in the world, or in its body's frame
  Placement _bodyPlacement;                    // of its object in its body's frame, when last placed
  glm::vec3 _appliedSize{-1.f};                // of the Bullet shape: a box's size, a sphere's radius
  uint64_t _measuredVersion = 0;               // Transform version when last placed on its body
  uint32_t _contactId = 0;  // serial of this stay in a world, 0 when out; names contact pairs
  uint32_t _staticIndex = kNoIndex;
  uint32_t _triggerIndex = kNoIndex;  // in the world's list of static triggers
  uint32_t _movedIndex = kNoIndex;    // in the world's list of statics moved since the last sync
  uint32_t _childIndex = kNoIndex;    // in its body's compound shape
  bool _isTrigger = false;
};

}  // namespace engine
