#pragma once
// The 3D physics world (on Bullet): the colliders and bodies of the scene, the fixed step
// with its trigger and collision callbacks, and the queries (ray casts, sphere overlaps).
//
// One world is current at a time (Get/SetCurrent); colliders and bodies join the world that
// is current when they are enabled. Step(fixedDt) is the one call the frame needs per fixed
// step. Queries see colliders as of the last sync: Step syncs first, SyncTransforms syncs
// on demand, and autoSyncTransforms makes every query sync.
//
// Callbacks: after each step, OnTriggerEnter (either collider is a trigger) or
// OnCollisionEnter (a dynamic body against anything solid) goes to every component of both
// objects, once for each pair that started touching in that step, in pair order. They are
// delivered over a snapshot, outside Bullet: a callback may disable, deactivate or destroy
// colliders; a pair whose collider left the world meanwhile gets no further calls.
// Main thread only.
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/ContactTracker.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Ref.h"

struct btBroadphaseProxy;
class btCollisionObject;
class btVector3;

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// Whether a query reports triggers.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The current world; a default one is made on first use when none was set.
  static PhysicsWorld& Get();
  static void SetCurrent(PhysicsWorld* world);

  glm::vec3 gravity() const { return _gravity; }
  void SetGravity(const glm::vec3& gravity);
  bool queriesHitTriggers = true;
  bool autoSyncTransforms = false;

  // One fixed step: sync moved colliders, simulate, write bodies back, deliver the callbacks.
  void Step(float fixedDt);
  // Moves every collider and body whose Transform changed since the last sync.
  void SyncTransforms();

  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  // Nearest hit along the ray within maxDistance on the mask's layers. direction need not be unit.
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
               int layerMask = LayerMask::kDefaultRaycastLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every hit along the ray, nearest first, into hits (cleared first); returns the count.
  int RaycastAll(const glm::vec3& origin, const glm::vec3& direction, std::vector<RaycastHit>& hits,
                 float maxDistance = kInfinity, int layerMask = LayerMask::kDefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider touching or inside the sphere into out (cleared first); returns the count.
  int OverlapSphere(const glm::vec3& center, float radius, int layerMask, std::vector<Collider*>& out,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // The layer collision matrix: objects on two ignored layers never touch (queries still see
  // both). Pairs already touching stay until they part.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  size_t colliderCount() const;  // colliders in the world, static and on bodies
  size_t bodyCount() const { return _bodies.size(); }
  size_t touchingPairCount() const { return _contacts.touchingCount(); }

 private:
  friend class Collider;
  friend class Rigidbody;
  struct BulletParts;
  struct StaticEntry {
    Transform* transform;
    uint64_t syncedVersion;
    Collider* collider;
  };
  struct PendingContact {
    Ref<Collider> a, b;
    uint32_t idA, idB;
    bool trigger;
    glm::vec3 point, normalOnB, velocityA, velocityB;
  };

  void AddStatic(Collider& collider);
  btBroadphaseProxy* CreateStillProxy(btCollisionObject& object, const btVector3& low, const btVector3& high);
  void RemoveStatic(Collider& collider);
  void RefreshStatic(Collider& collider);
  void StaticMoved(Collider& collider);
  void DropMovedStatic(Collider& collider);
  void SyncMovedStatics();
  void MoveStatic(Collider& collider);
  void RepairPairsAfterSolidsMoved();
  void WakeBodiesNear(const WorldShape& shape);
  void WakePendingBodies();
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  void ReinsertBody(Rigidbody& body);
  void RefreshBody(Rigidbody& body);
  uint32_t NextContactId();
  bool HitsTriggers(QueryTriggerInteraction triggers) const;
  void RebuildStillTreeAfterGrowth();
  void CollectContacts();
  void DeliverContacts();
  template <class Visit>
  void VisitRay(const glm::vec3& origin, const glm::vec3& direction, const float& reach, Visit&& visit);
  template <class Visit>
  void VisitSphere(const glm::vec3& center, float radius, Visit&& visit);

  std::unique_ptr<BulletParts> _bullet;
  glm::vec3 _gravity{0.f, -9.81f, 0.f};
  std::array<uint32_t, 32> _layerMasks{};  // layer -> the layers it collides with
  std::vector<StaticEntry> _statics;
  std::vector<Collider*> _staticTriggers;
  std::vector<Collider*> _movedStatics;  // whose Transform moved since the last sync
  std::vector<Rigidbody*> _bodies;
  ContactTracker _contacts;
  std::vector<ContactTracker::Touch> _started;
  std::vector<PendingContact> _pending;
  std::vector<const void*> _nodeStack;  // tree walks, kept so they never allocate
  std::vector<const void*> _partStack;  // the walk inside a body's tree of parts
  uint32_t _nextContactId = 1;
  int _leavesAtRebuild = 0;
  bool _solidsMoved = false;
  std::vector<std::pair<glm::vec3, glm::vec3>> _takenSupports;  // bounds of solids gone since the last sync
  bool _delivering = false;
};

}  // namespace engine
