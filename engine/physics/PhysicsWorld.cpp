#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/DbvtWalk.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {
using bullet::RayWalk;
using bullet::ToBt;
using bullet::ToGlm;
using bullet::WalkBox;
using bullet::WalkRay;

namespace {
PhysicsWorld* current = nullptr;

// What a Bullet object stands for (its user index); its user pointer is that object.
constexpr int kStaticColliderTag = 1;
constexpr int kRigidbodyTag = 2;
constexpr float kMaxRayDistance = 1e6f;  // an "infinite" ray, kept finite for the tree walk
constexpr size_t kFewParts = 4;          // a body with no more parts is tested part by part

// Bullet pairs only what can matter: a dynamic body or a trigger on either side. Static
// solids never pair, so a turning tower of bricks makes no pairs at all.
// The layer of the object a Bullet object stands for.
int LayerOf(const btCollisionObject* object) {
  const auto* component = static_cast<const Component*>(
      object->getUserIndex() == kStaticColliderTag
          ? static_cast<const Component*>(static_cast<const Collider*>(object->getUserPointer()))
          : static_cast<const Component*>(static_cast<const Rigidbody*>(object->getUserPointer())));
  return component ? component->gameObject().layer() & 31 : 0;
}

struct PairFilter : btOverlapFilterCallback {
  const uint32_t* layerMasks = nullptr;  // per layer, the layers it collides with
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
    const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    const bool mayTouch = !a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject() ||
                          a->getUserIndex2() != 0 || b->getUserIndex2() != 0;  // a body or a trigger
    if (!mayTouch) return false;
    return (layerMasks[LayerOf(a)] >> LayerOf(b)) & 1u;
  }
};

// The collider of one side of a contact point: a static object is one collider; for a
// body, the compound child that touched.
Collider* ColliderOf(const btCollisionObject* object, int childIndex) {
  if (object->getUserIndex() == kStaticColliderTag) return static_cast<Collider*>(object->getUserPointer());
  if (object->getUserIndex() != kRigidbodyTag) return nullptr;
  const auto& parts = static_cast<Rigidbody*>(object->getUserPointer())->colliders();
  if (parts.empty()) return nullptr;
  if (const btCollisionShape* shape = object->getCollisionShape(); shape->isCompound()) {
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    if (childIndex >= 0 && childIndex < compound->getNumChildShapes())
      return static_cast<Collider*>(compound->getChildShape(childIndex)->getUserPointer());
  }
  return parts.front();
}

// The broadphase bounds of a placed static shape: its box and Bullet's contact margin.
void BroadphaseBounds(const WorldShape& shape, btVector3& low, btVector3& high) {
  glm::vec3 shapeLow, shapeHigh;
  shape.Bounds(shapeLow, shapeHigh);  // what Bullet's box and sphere report, without a visit
  const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
  low = ToBt(shapeLow) - threshold;
  high = ToBt(shapeHigh) + threshold;
}

bool IsDynamic(const Collider& collider) {
  return collider.attachedRigidbody() && !collider.attachedRigidbody()->isKinematic();
}

// Calls every component of the object that is not being destroyed, while the contact lasts.
template <class Live, class Call>
void Notify(GameObject& object, const Live& live, const Call& call) {
  const auto& components = object.components();
  for (size_t i = 0; i < components.size(); ++i) {  // by index: a callback may add components
    if (!live()) return;
    Component* component = components[i].get();
    if (!component->IsDestroyed()) call(*component);
  }
}

// Set while alive, even if a callback throws.
struct ScopedFlag {
  explicit ScopedFlag(bool& flag) : _flag(flag) { _flag = true; }
  ~ScopedFlag() { _flag = false; }
  bool& _flag;
};
}  // namespace

struct PhysicsWorld::BulletParts {
  btDefaultCollisionConfiguration configuration;
  // Spheres against boxes by their exact closest point; Bullet's default runs the general
  // convex test (GJK) for them, which was the larger part of the narrow phase here.
  btSphereBoxCollisionAlgorithm::CreateFunc sphereBox;
  btSphereBoxCollisionAlgorithm::CreateFunc boxSphere;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  PairFilter filter;
};

PhysicsWorld::PhysicsWorld() : _bullet(std::make_unique<BulletParts>()) {
  btDiscreteDynamicsWorld& world = _bullet->world;
  world.setGravity(ToBt(_gravity));
  world.setForceUpdateAllAabbs(false);  // still colliders keep their bounds; moved ones are refreshed on sync
  // New pairs are looked for once per step, tree against tree, rather than by a walk of both
  // trees for every body and trigger that moved out of its padded box.
  _bullet->broadphase.m_deferedcollide = true;
  _bullet->boxSphere.m_swapped = true;
  _bullet->dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &_bullet->sphereBox);
  _bullet->dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &_bullet->boxSphere);
  _layerMasks.fill(~0u);
  _bullet->filter.layerMasks = _layerMasks.data();
  world.getPairCache()->setOverlapFilterCallback(&_bullet->filter);
  _statics.reserve(4096);
  _staticTriggers.reserve(256);
  _movedStatics.reserve(4096);
  _bodies.reserve(256);
  _started.reserve(256);
  _pending.reserve(256);
  _nodeStack.reserve(256);
  _takenSupports.reserve(4096);
  _partStack.reserve(256);
}

PhysicsWorld::~PhysicsWorld() {
  while (!_bodies.empty()) _bodies.back()->Leave(false);
  while (!_statics.empty()) RemoveStatic(*_statics.back().collider);
  if (current == this) current = nullptr;
}

PhysicsWorld& PhysicsWorld::Get() {
  if (!current) {
    static PhysicsWorld fallback;
    current = &fallback;
  }
  return *current;
}

void PhysicsWorld::SetCurrent(PhysicsWorld* world) { current = world; }

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
  _gravity = gravity;
  _bullet->world.setGravity(ToBt(gravity));
  // Bullet skips sleeping bodies here; every body must fall the new way once it wakes.
  for (Rigidbody* body : _bodies) {
    body->ApplyMotionSettings();
    body->WakeUp();
  }
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
    Log::Warning("IgnoreLayerCollision: layers are 0 to 31");
    return;
  }
  const auto set = [&](int a, int b) {
    if (ignore)
      _layerMasks[a] &= ~(1u << b);
    else
      _layerMasks[a] |= 1u << b;
  };
  set(layerA, layerB);
  set(layerB, layerA);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
  if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
  return !((_layerMasks[layerA] >> layerB) & 1u);
}

size_t PhysicsWorld::colliderCount() const {
  size_t count = _statics.size();
  for (const Rigidbody* body : _bodies) count += body->colliders().size();
  return count;
}

// --- membership -----------------------------------------------------------------------------

uint32_t PhysicsWorld::NextContactId() {
  const uint32_t id = _nextContactId++;
  if (_nextContactId == 0) _nextContactId = 1;
  return id;
}

// Static colliders are proxies in Bullet's broadphase only, not objects of its world: the
// world walks its object list several times per step (bounds, islands, kinematic state), and
// a tower's still bricks would be most of that list. Pairs, contacts and the solver reach them
// through the broadphase as before; this class keeps their bounds up to date when they move.
// Static solids sleep and static triggers stay awake: Bullet tests a contact only when one
// side is awake, so still bricks cost nothing, while a trigger sees a brick that moves into it.
void PhysicsWorld::AddStatic(Collider& collider) {
  btCollisionObject& object = *collider._object;
  object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                           (collider._isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
  object.setUserIndex(kStaticColliderTag);
  object.setUserIndex2(collider._isTrigger ? 1 : 0);
  object.forceActivationState(collider._isTrigger ? ACTIVE_TAG : ISLAND_SLEEPING);
  collider._world = this;
  collider._body = nullptr;
  collider.SyncStatic();
  btVector3 low, high;
  BroadphaseBounds(collider._placedShape, low, high);
  if (collider._isTrigger)
    object.setBroadphaseHandle(_bullet->broadphase.createProxy(low, high, object.getCollisionShape()->getShapeType(),
                                                               &object, btBroadphaseProxy::StaticFilter,
                                                               btBroadphaseProxy::AllFilter, &_bullet->dispatcher));
  else
    object.setBroadphaseHandle(CreateStillProxy(object, low, high));
  collider._staticIndex = static_cast<uint32_t>(_statics.size());
  _statics.push_back({collider._transform, collider._transform->version(), &collider});
  if (collider._isTrigger) {
    collider._triggerIndex = static_cast<uint32_t>(_staticTriggers.size());
    _staticTriggers.push_back(&collider);
  }
  collider._contactId = NextContactId();
  collider._transform->AddListener(collider);
}

// A solid goes straight into the tree of still proxies, where Bullet would move it two steps
// later (a second insertion, and a removal from the moving tree, for each brick of a floor
// that comes back into play). Like a moved solid, it is paired by the bodies and triggers
// at the next sync. Mirrors btDbvtBroadphase::createProxy otherwise.
btBroadphaseProxy* PhysicsWorld::CreateStillProxy(btCollisionObject& object, const btVector3& low,
                                                  const btVector3& high) {
  btDbvtBroadphase& broadphase = _bullet->broadphase;
  auto* proxy = new (btAlignedAlloc(sizeof(btDbvtProxy), 16))
      btDbvtProxy(low, high, &object, btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter);
  proxy->stage = btDbvtBroadphase::STAGECOUNT;
  proxy->m_uniqueId = ++broadphase.m_gid;
  proxy->leaf = broadphase.m_sets[1].insert(btDbvtVolume::FromMM(low, high), proxy);
  btDbvtProxy*& still = broadphase.m_stageRoots[btDbvtBroadphase::STAGECOUNT];
  proxy->links[0] = nullptr;
  proxy->links[1] = still;
  if (still) still->links[0] = proxy;
  still = proxy;
  _solidsMoved = true;
  return proxy;
}

void PhysicsWorld::RemoveStatic(Collider& collider) {
  btCollisionObject& object = *collider._object;
  if (btBroadphaseProxy* proxy = object.getBroadphaseHandle()) {
    // destroyProxy removes the proxy's pairs and frees their algorithms in one pass over the
    // pair cache; cleaning them first was a second full pass per collider.
    _bullet->broadphase.destroyProxy(proxy, &_bullet->dispatcher);
    object.setBroadphaseHandle(nullptr);
  }
  if (!collider._isTrigger) WakeBodiesNear(collider._placedShape);
  collider._transform->RemoveListener(collider);
  DropMovedStatic(collider);
  const uint32_t index = collider._staticIndex;
  _statics[index] = _statics.back();
  _statics[index].collider->_staticIndex = index;
  _statics.pop_back();
  if (const uint32_t trigger = collider._triggerIndex; trigger != Collider::kNoIndex) {
    _staticTriggers[trigger] = _staticTriggers.back();
    _staticTriggers[trigger]->_triggerIndex = trigger;
    _staticTriggers.pop_back();
    collider._triggerIndex = Collider::kNoIndex;
  }
  collider._staticIndex = Collider::kNoIndex;
  collider._contactId = 0;
}

void PhysicsWorld::StaticMoved(Collider& collider) {
  collider._movedIndex = static_cast<uint32_t>(_movedStatics.size());
  _movedStatics.push_back(&collider);
}

void PhysicsWorld::DropMovedStatic(Collider& collider) {
  const uint32_t index = collider._movedIndex;
  if (index == Collider::kNoIndex) return;
  _movedStatics[index] = _movedStatics.back();
  _movedStatics[index]->_movedIndex = index;
  _movedStatics.pop_back();
  collider._movedIndex = Collider::kNoIndex;
}

// In the order of the list of statics: Bullet's pairs, hence the order of the callbacks,
// follow the order in which leaves move.
void PhysicsWorld::SyncMovedStatics() {
  if (_movedStatics.empty()) return;
  std::sort(_movedStatics.begin(), _movedStatics.end(),
            [](const Collider* a, const Collider* b) { return a->_staticIndex < b->_staticIndex; });
  for (Collider* collider : _movedStatics) {
    collider->_movedIndex = Collider::kNoIndex;
    StaticEntry& entry = _statics[collider->_staticIndex];
    const uint64_t version = entry.transform->version();  // read again, so its next move tells
    if (version == entry.syncedVersion) continue;
    entry.syncedVersion = version;
    collider->SyncStatic();
    MoveStatic(*collider);
  }
  _movedStatics.clear();
}

void PhysicsWorld::RefreshStatic(Collider& collider) {
  collider.SyncStatic();
  _statics[collider._staticIndex].syncedVersion = collider._transform->version();
  MoveStatic(collider);
}

// Bounds of a static collider after its pose changed. A trigger goes through the broadphase,
// which looks for new pairs. A solid can only pair with bodies and triggers, so rather than
// have Bullet search the tree for each of a turning tower's bricks, the leaf is moved alone
// and the few bodies and triggers look for new pairs once per sync.
void PhysicsWorld::MoveStatic(Collider& collider) {
  btCollisionObject& object = *collider._object;
  btVector3 low, high;
  BroadphaseBounds(collider._placedShape, low, high);
  if (collider._isTrigger) {
    _bullet->broadphase.setAabb(object.getBroadphaseHandle(), low, high, &_bullet->dispatcher);
    return;
  }
  auto* proxy = static_cast<btDbvtProxy*>(object.getBroadphaseHandle());
  proxy->m_aabbMin = low;
  proxy->m_aabbMax = high;
  btDbvtBroadphase& broadphase = _bullet->broadphase;
  btDbvt& tree = broadphase.m_sets[proxy->stage == btDbvtBroadphase::STAGECOUNT ? 1 : 0];
  btDbvtVolume volume = btDbvtVolume::FromMM(low, high);
  tree.update(proxy->leaf, volume, btVector3(0, 0, 0), gDbvtMargin);  // only when it left its padded box
  _solidsMoved = true;
}

void PhysicsWorld::RepairPairsAfterSolidsMoved() {
  btDbvtBroadphase& broadphase = _bullet->broadphase;
  btOverlappingPairCache& pairs = *broadphase.getOverlappingPairCache();
  auto repair = [&](btCollisionObject& object) {
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (!proxy) return;
    const btDbvtVolume& volume = static_cast<btDbvtProxy*>(proxy)->leaf->volume;
    for (const btDbvt& tree : broadphase.m_sets)
      WalkBox(tree.m_root, volume, _nodeStack, [&](const btDbvtNode* leaf) {
        auto* other = static_cast<btBroadphaseProxy*>(leaf->data);
        if (other != proxy) pairs.addOverlappingPair(proxy, other);  // the filter and duplicates are checked there
      });
  };
  for (Collider* trigger : _staticTriggers) repair(*trigger->_object);
  for (Rigidbody* body : _bodies) repair(*body->_rigidBody);
  broadphase.m_needcleanup = true;  // and drop the pairs that no longer overlap
}

// Bullet lets a body sleep on a support that is taken away; the bodies that might be resting
// on it are woken before the next step, so they fall. The supports taken away are gathered
// and checked then against the sleeping bodies only, which are few: a whole floor's bricks
// going at once then costs a few box tests rather than a walk of the trees for each brick.
void PhysicsWorld::WakeBodiesNear(const WorldShape& shape) {
  glm::vec3 low, high;
  shape.Bounds(low, high);
  _takenSupports.push_back({low, high});
}

void PhysicsWorld::WakePendingBodies() {
  if (_takenSupports.empty()) return;
  const float reach = gContactBreakingThreshold;
  for (Rigidbody* body : _bodies) {
    btRigidBody& object = *body->_rigidBody;
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (object.isActive() || object.isStaticOrKinematicObject() || !proxy) continue;
    const glm::vec3 low = ToGlm(proxy->m_aabbMin) - reach, high = ToGlm(proxy->m_aabbMax) + reach;
    for (const auto& [supportLow, supportHigh] : _takenSupports)
      if (glm::all(glm::lessThanEqual(low, supportHigh)) && glm::all(glm::lessThanEqual(supportLow, high))) {
        object.activate(true);
        break;
      }
  }
  _takenSupports.clear();
}

void PhysicsWorld::AddBody(Rigidbody& body) {
  body._rigidBody->setUserIndex(kRigidbodyTag);
  _bullet->world.addRigidBody(body._rigidBody.get());
  body._bodyIndex = static_cast<uint32_t>(_bodies.size());
  _bodies.push_back(&body);
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
  _bullet->world.removeRigidBody(body._rigidBody.get());
  const uint32_t index = body._bodyIndex;
  _bodies[index] = _bodies.back();
  _bodies[index]->_bodyIndex = index;
  _bodies.pop_back();
  body._bodyIndex = Rigidbody::kNoIndex;
}

void PhysicsWorld::ReinsertBody(Rigidbody& body) {
  _bullet->world.removeRigidBody(body._rigidBody.get());
  _bullet->world.addRigidBody(body._rigidBody.get());
  body.ApplyMotionSettings();
}

void PhysicsWorld::RefreshBody(Rigidbody& body) { _bullet->world.updateSingleAabb(body._rigidBody.get()); }

// --- the step -------------------------------------------------------------------------------

void PhysicsWorld::SyncTransforms() {
  WakePendingBodies();
  SyncMovedStatics();
  for (Rigidbody* body : _bodies) body->SyncFromTransform();
  if (_solidsMoved) {
    RepairPairsAfterSolidsMoved();
    _solidsMoved = false;
  }
}

void PhysicsWorld::Step(float fixedDt) {
  if (_delivering) {
    Log::Warning("PhysicsWorld::Step called from a physics callback; ignored");
    return;
  }
  if (!(fixedDt > 0.f) || !std::isfinite(fixedDt)) return;
  SyncTransforms();
  for (Rigidbody* body : _bodies) body->_velocityBeforeStep = body->velocity();
  _bullet->world.stepSimulation(fixedDt, 0, fixedDt);
  RebuildStillTreeAfterGrowth();
  for (Rigidbody* body : _bodies) body->WriteBack();
  CollectContacts();
  DeliverContacts();
}

// Bullet refines the tree of still proxies a little every step, which leaves a freshly
// built scene's tower slow to cast rays at for many seconds; after a large growth it is
// rebuilt at once (this allocates, but only then). The tree is split top-down to small
// groups: Bullet's default joins groups of up to 128 bottom-up, which is cubic in the group
// and made each rebuild of a whole tower cost milliseconds, while rays meet the result as fast.
void PhysicsWorld::RebuildStillTreeAfterGrowth() {
  constexpr int kBottomUpLeaves = 8;
  btDbvt& still = _bullet->broadphase.m_sets[1];
  _leavesAtRebuild = std::min(_leavesAtRebuild, still.m_leaves);
  if (still.m_leaves < 64 || still.m_leaves <= _leavesAtRebuild + _leavesAtRebuild / 4) return;
  still.optimizeTopDown(kBottomUpLeaves);
  _leavesAtRebuild = still.m_leaves;
}

void PhysicsWorld::CollectContacts() {
  btCollisionDispatcher& dispatcher = _bullet->dispatcher;
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
    const int points = manifold->getNumContacts();
    if (points == 0) continue;
    for (int j = 0; j < points; ++j) {
      const btManifoldPoint& point = manifold->getContactPoint(j);
      Collider* a = ColliderOf(manifold->getBody0(), point.m_index0);
      Collider* b = ColliderOf(manifold->getBody1(), point.m_index1);
      if (!a || !b || a == b || !a->isInWorld() || !b->isInWorld()) continue;
      if (!a->isTrigger() && !b->isTrigger() && !IsDynamic(*a) && !IsDynamic(*b)) continue;
      const glm::vec3 between = (ToGlm(point.getPositionWorldOnA()) + ToGlm(point.getPositionWorldOnB())) * 0.5f;
      _contacts.Add(*a, a->_contactId, *b, b->_contactId, point.getDistance(), between, ToGlm(point.m_normalWorldOnB));
    }
  }
  _started.clear();
  _contacts.Finish(_started);
  _pending.clear();
  auto velocityOf = [](const Collider& c) { return c._body ? c._body->_velocityBeforeStep : glm::vec3(0.f); };
  for (const ContactTracker::Touch& touch : _started) {
    Collider& a = *touch.a;
    Collider& b = *touch.b;
    _pending.push_back({a.RefTo(&a), b.RefTo(&b), a._contactId, b._contactId, a.isTrigger() || b.isTrigger(),
                        touch.point, touch.normalOnB, velocityOf(a), velocityOf(b)});
  }
}

void PhysicsWorld::DeliverContacts() {
  ScopedFlag delivering(_delivering);
  for (PendingContact& contact : _pending) {
    // The contact lasts while both colliders are still in the world as they were.
    auto live = [&contact] {
      const Collider* a = contact.a.Get();
      const Collider* b = contact.b.Get();
      return a && b && a->_contactId == contact.idA && b->_contactId == contact.idB;
    };
    if (!live()) continue;
    Collider& a = *contact.a.Get();
    Collider& b = *contact.b.Get();
    if (contact.trigger) {
      Notify(a.gameObject(), live, [&b](Component& c) { c.OnTriggerEnter(b); });
      Notify(b.gameObject(), live, [&a](Component& c) { c.OnTriggerEnter(a); });
    } else {
      Collision toA{&b, &b.gameObject(), b.attachedRigidbody(), contact.point, contact.normalOnB,
                    contact.velocityB - contact.velocityA};
      Collision toB{&a, &a.gameObject(), a.attachedRigidbody(), contact.point, -contact.normalOnB,
                    contact.velocityA - contact.velocityB};
      Notify(a.gameObject(), live, [&toA](Component& c) { c.OnCollisionEnter(toA); });
      Notify(b.gameObject(), live, [&toB](Component& c) { c.OnCollisionEnter(toB); });
    }
  }
  _pending.clear();
}

// --- queries --------------------------------------------------------------------------------

bool PhysicsWorld::HitsTriggers(QueryTriggerInteraction triggers) const {
  if (triggers == QueryTriggerInteraction::UseGlobal) return queriesHitTriggers;
  return triggers == QueryTriggerInteraction::Collide;
}

// Visits every collider whose box the ray meets within reach (which the visitor may
// shorten), with the ray in the frame the collider's shape is placed in: the world for a
// static collider, its body's frame for a part. frame turns that frame's normals into the world's.
template <class Visit>
void PhysicsWorld::VisitRay(const glm::vec3& origin, const glm::vec3& direction, const float& reach, Visit&& visit) {
  const RayWalk worldRay(origin, direction);
  for (const btDbvt& tree : _bullet->broadphase.m_sets) {
    WalkRay(tree.m_root, worldRay, reach, _nodeStack, [&](const btDbvtNode* leaf) {
      const auto* object = static_cast<const btCollisionObject*>(static_cast<btBroadphaseProxy*>(leaf->data)->m_clientObject);
      if (object->getUserIndex() == kStaticColliderTag) {
        visit(*static_cast<Collider*>(object->getUserPointer()), origin, direction, glm::quat(1.f, 0.f, 0.f, 0.f));
        return;
      }
      if (object->getUserIndex() != kRigidbodyTag) return;
      const Rigidbody& body = *static_cast<const Rigidbody*>(object->getUserPointer());
      const btTransform& pose = object->getWorldTransform();
      const glm::quat frame = ToGlm(pose.getRotation());
      const glm::quat toBody = glm::conjugate(frame);
      const glm::vec3 localOrigin = toBody * (origin - ToGlm(pose.getOrigin()));
      const glm::vec3 localDirection = toBody * direction;
      const btDbvt* parts = body._compound->getDynamicAabbTree();
      if (!parts || body._colliders.size() <= kFewParts) {
        for (Collider* part : body._colliders) visit(*part, localOrigin, localDirection, frame);
        return;
      }
      const RayWalk localRay(localOrigin, localDirection);
      WalkRay(parts->m_root, localRay, reach, _partStack, [&](const btDbvtNode* part) {
        visit(*body._colliders[part->dataAsInt], localOrigin, localDirection, frame);
      });
    });
  }
}

// Visits every collider whose box meets the sphere's, with the centre in the frame its
// shape is placed in (as VisitRay).
template <class Visit>
void PhysicsWorld::VisitSphere(const glm::vec3& center, float radius, Visit&& visit) {
  const btDbvtVolume volume = btDbvtVolume::FromCR(ToBt(center), radius);
  for (const btDbvt& tree : _bullet->broadphase.m_sets) {
    WalkBox(tree.m_root, volume, _nodeStack, [&](const btDbvtNode* leaf) {
      const auto* object = static_cast<const btCollisionObject*>(static_cast<btBroadphaseProxy*>(leaf->data)->m_clientObject);
      if (object->getUserIndex() == kStaticColliderTag) {
        visit(*static_cast<Collider*>(object->getUserPointer()), center);
        return;
      }
      if (object->getUserIndex() != kRigidbodyTag) return;
      const Rigidbody& body = *static_cast<const Rigidbody*>(object->getUserPointer());
      const btTransform& pose = object->getWorldTransform();
      const glm::vec3 localCenter = glm::conjugate(ToGlm(pose.getRotation())) * (center - ToGlm(pose.getOrigin()));
      const btDbvt* parts = body._compound->getDynamicAabbTree();
      if (!parts || body._colliders.size() <= kFewParts) {
        for (Collider* part : body._colliders) visit(*part, localCenter);
        return;
      }
      WalkBox(parts->m_root, btDbvtVolume::FromCR(ToBt(localCenter), radius), _partStack,
              [&](const btDbvtNode* part) { visit(*body._colliders[part->dataAsInt], localCenter); });
    });
  }
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                           int layerMask, QueryTriggerInteraction triggers) {
  if (autoSyncTransforms) SyncTransforms();
  const float length = glm::length(direction);
  if (!(length > 0.f) || !std::isfinite(length) || !(maxDistance >= 0.f)) return false;
  const glm::vec3 unit = direction / length;
  const bool withTriggers = HitsTriggers(triggers);
  float reach = std::min(maxDistance, kMaxRayDistance);
  Collider* nearest = nullptr;
  glm::vec3 normal(0.f);
  VisitRay(origin, unit, reach, [&](Collider& collider, const glm::vec3& o, const glm::vec3& d, const glm::quat& frame) {
    // The layer last: it lives on the GameObject, one more memory visit.
    if (collider._isTrigger && !withTriggers) return;
    float distance;
    glm::vec3 n;
    if (collider._placedShape.Raycast(o, d, reach, distance, n) && (!nearest || distance < reach) &&
        LayerMask::Contains(layerMask, collider.layer())) {
      nearest = &collider;
      reach = distance;
      normal = frame * n;
    }
  });
  if (!nearest) return false;
  hit.collider = nearest;
  hit.distance = reach;
  hit.point = origin + unit * reach;
  hit.normal = normal;
  return true;
}

int PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, std::vector<RaycastHit>& hits,
                             float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  hits.clear();
  if (autoSyncTransforms) SyncTransforms();
  const float length = glm::length(direction);
  if (!(length > 0.f) || !std::isfinite(length) || !(maxDistance >= 0.f)) return 0;
  const glm::vec3 unit = direction / length;
  const bool withTriggers = HitsTriggers(triggers);
  const float reach = std::min(maxDistance, kMaxRayDistance);
  VisitRay(origin, unit, reach, [&](Collider& collider, const glm::vec3& o, const glm::vec3& d, const glm::quat& frame) {
    if (collider._isTrigger && !withTriggers) return;
    float distance;
    glm::vec3 normal;
    if (collider._placedShape.Raycast(o, d, reach, distance, normal) && LayerMask::Contains(layerMask, collider.layer()))
      hits.push_back({&collider, origin + unit * distance, frame * normal, distance});
  });
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
  return static_cast<int>(hits.size());
}

int PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, int layerMask, std::vector<Collider*>& out,
                                QueryTriggerInteraction triggers) {
  out.clear();
  if (autoSyncTransforms) SyncTransforms();
  if (!(radius >= 0.f) || !std::isfinite(radius) || !std::isfinite(glm::dot(center, center))) return 0;
  const bool withTriggers = HitsTriggers(triggers);
  VisitSphere(center, radius, [&](Collider& collider, const glm::vec3& c) {
    if (collider._isTrigger && !withTriggers) return;
    if (collider._placedShape.OverlapsSphere(c, radius) && LayerMask::Contains(layerMask, collider.layer()))
      out.push_back(&collider);
  });
  return static_cast<int>(out.size());
}

}  // namespace engine
