#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace engine {
using bullet::ToBt;
using bullet::ToGlm;

namespace {
constexpr float kMinMass = 1e-7f;

constexpr int kMaxDepthUnderBody = 16;

// Drag per second as Bullet's damping fraction: the same slowdown for small values.
float DampingOf(float drag) { return drag <= 0.f ? 0.f : 1.f - std::exp(-drag); }

// The last parent placed, since the parts of one floor come one after another.
struct ParentMemo {
  const Transform* parent = nullptr;
  Placement placement;
};

// Where t stands in the body's frame, from the local placements between the two.
Placement PlacementUnder(const Transform& t, const Transform& body, const Placement& bodyPlacement, ParentMemo& memo,
                         int depth = 0) {
  if (&t == &body) return bodyPlacement;
  const Transform* parent = t.parent();
  if (!parent || depth == kMaxDepthUnderBody) {  // moved out from under the body: go through the world
    const glm::quat toBody = glm::conjugate(body.rotation());
    return {toBody * (t.position() - body.position()), toBody * t.rotation(), t.lossyScale()};
  }
  Placement above;
  if (parent == memo.parent) {
    above = memo.placement;
  } else {
    above = PlacementUnder(*parent, body, bodyPlacement, memo, depth + 1);
    memo = {parent, above};
  }
  return above.Then(t.localPosition(), t.localRotation(), t.localScale());
}
}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() { Leave(false); }

void Rigidbody::OnEnable() { Join(); }

void Rigidbody::OnDisable() { Leave(true); }

// --- settings ---------------------------------------------------------------------------

void Rigidbody::SetMass(float mass) {
  _mass = std::max(mass, kMinMass);
  if (isInWorld()) ApplyMassAndFlags();
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (_isKinematic == kinematic) return;
  _isKinematic = kinematic;
  if (!isInWorld()) return;
  ApplyMassAndFlags();
  _rigidBody->setInterpolationWorldTransform(_rigidBody->getWorldTransform());
  // Which pairs exist depends on it, so let the broadphase pair the body afresh.
  _world->ReinsertBody(*this);
  _rigidBody->activate(true);
}

void Rigidbody::SetUseGravity(bool use) {
  _useGravity = use;
  if (isInWorld()) ApplyMotionSettings();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  _constraints = constraints;
  if (!isInWorld()) {
    _velocity *= LinearFactor();
    return;
  }
  ApplyMotionSettings();
  // Factors only filter forces; motion already under way along a frozen axis stops here.
  _rigidBody->setLinearVelocity(_rigidBody->getLinearVelocity() * _rigidBody->getLinearFactor());
  _rigidBody->setAngularVelocity(_rigidBody->getAngularVelocity() * _rigidBody->getAngularFactor());
}

void Rigidbody::SetDrag(float drag) {
  _drag = std::max(drag, 0.f);
  if (isInWorld()) ApplyMotionSettings();
}

void Rigidbody::SetAngularDrag(float drag) {
  _angularDrag = std::max(drag, 0.f);
  if (isInWorld()) ApplyMotionSettings();
}

glm::vec3 Rigidbody::LinearFactor() const {
  using C = RigidbodyConstraints;
  return {HasConstraint(_constraints, C::FreezePositionX) ? 0.f : 1.f,
          HasConstraint(_constraints, C::FreezePositionY) ? 0.f : 1.f,
          HasConstraint(_constraints, C::FreezePositionZ) ? 0.f : 1.f};
}

// --- motion -----------------------------------------------------------------------------

glm::vec3 Rigidbody::velocity() const {
  return isInWorld() ? ToGlm(_rigidBody->getLinearVelocity()) : _velocity;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
  const glm::vec3 allowed = velocity * LinearFactor();
  if (!isInWorld()) {
    _velocity = allowed;
    return;
  }
  _rigidBody->setLinearVelocity(ToBt(allowed));
  if (glm::dot(allowed, allowed) > 0.f) _rigidBody->activate();
}

glm::vec3 Rigidbody::angularVelocity() const {
  return isInWorld() ? ToGlm(_rigidBody->getAngularVelocity()) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
  using C = RigidbodyConstraints;
  const glm::vec3 allowed = velocity * glm::vec3(HasConstraint(_constraints, C::FreezeRotationX) ? 0.f : 1.f,
                                                 HasConstraint(_constraints, C::FreezeRotationY) ? 0.f : 1.f,
                                                 HasConstraint(_constraints, C::FreezeRotationZ) ? 0.f : 1.f);
  if (!isInWorld()) {
    _angularVelocity = allowed;
    return;
  }
  _rigidBody->setAngularVelocity(ToBt(allowed));
  if (glm::dot(allowed, allowed) > 0.f) _rigidBody->activate();
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  if (_isKinematic) return;  // moved by its Transform only
  switch (mode) {
    case ForceMode::Force:
    case ForceMode::Acceleration:
      if (!isInWorld()) return;  // a force acts over a step the body is not in
      _rigidBody->applyCentralForce(ToBt(mode == ForceMode::Force ? force : force * _mass));
      _rigidBody->activate();
      return;
    case ForceMode::Impulse:
      SetVelocity(velocity() + force / _mass);
      return;
    case ForceMode::VelocityChange:
      SetVelocity(velocity() + force);
      return;
  }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  if (_isKinematic) return;
  if (mode == ForceMode::VelocityChange) {
    SetAngularVelocity(angularVelocity() + torque);
    return;
  }
  if (!isInWorld()) return;  // the inertia is known only in the world
  const btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force: _rigidBody->applyTorque(t); break;
    case ForceMode::Impulse: _rigidBody->applyTorqueImpulse(t); break;
    case ForceMode::Acceleration: {
      const btMatrix3x3& inverseInertia = _rigidBody->getInvInertiaTensorWorld();
      if (inverseInertia.determinant() != 0.f) _rigidBody->applyTorque(inverseInertia.inverse() * t);
      break;
    }
    case ForceMode::VelocityChange: break;
  }
  _rigidBody->activate();
}

glm::vec3 Rigidbody::position() const {
  return isInWorld() ? ToGlm(_rigidBody->getWorldTransform().getOrigin()) : transform().position();
}

glm::quat Rigidbody::rotation() const {
  return isInWorld() ? ToGlm(_rigidBody->getWorldTransform().getRotation()) : transform().rotation();
}

void Rigidbody::MovePosition(const glm::vec3& position) {
  transform().SetPosition(position);
  if (isInWorld()) SyncFromTransform();
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
  transform().SetRotation(rotation);
  if (isInWorld()) SyncFromTransform();
}

bool Rigidbody::IsSleeping() const { return isInWorld() && _rigidBody->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::WakeUp() {
  if (isInWorld()) _rigidBody->activate(true);
}

// --- joining and leaving ------------------------------------------------------------------

void Rigidbody::MakeBulletObjects() {
  if (_rigidBody) return;
  _compound = std::make_unique<btCompoundShape>(true);  // a child tree: a tower has thousands of parts
  _noShape = std::make_unique<btEmptyShape>();
  btRigidBody::btRigidBodyConstructionInfo info(_mass, nullptr, _noShape.get(), btVector3(0, 0, 0));
  _rigidBody = std::make_unique<btRigidBody>(info);
  _rigidBody->setUserPointer(this);
}

void Rigidbody::Join() {
  if (isInWorld()) return;
  _world = &PhysicsWorld::Get();
  _transform = &transform();
  MakeBulletObjects();
  const btTransform pose = ToBt(_transform->position(), _transform->rotation());
  _rigidBody->setWorldTransform(pose);
  _rigidBody->setInterpolationWorldTransform(pose);
  _syncedVersion = _transform->version();
  _bodyPlacement.scale = _transform->lossyScale();
  // Colliders below already in the world (static, or parts of a body further up) that now
  // have this body as their nearest one become its parts.
  _scratch.clear();
  gameObject().GetComponentsInChildren<Collider>(_scratch);
  for (Collider* collider : _scratch) {
    if (!collider->isInWorld() || collider->_world != _world || collider->FindBody(this) != this) continue;
    collider->Leave();
    AddChild(*collider);
  }
  _scratch.clear();
  UseShapeForColliders();
  ApplyMassAndFlags();
  _rigidBody->setLinearVelocity(ToBt(_velocity));
  _rigidBody->setAngularVelocity(ToBt(_angularVelocity));
  _world->AddBody(*this);
  ApplyMotionSettings();
  _rigidBody->activate(true);
}

void Rigidbody::Leave(bool keepColliders) {
  if (!isInWorld()) return;
  _velocity = glm::vec3(0.f);  // a body that comes back starts still
  _angularVelocity = glm::vec3(0.f);
  _world->RemoveBody(*this);
  while (!_colliders.empty()) {
    Collider& collider = *_colliders.back();
    RemoveChild(collider);
    // A part still enabled joins the next body up, or stands static.
    if (keepColliders && collider.isActiveAndEnabled()) collider.Join();
  }
  _rigidBody->setCollisionShape(_noShape.get());
  _rigidBody->clearForces();
}

void Rigidbody::Attach(Collider& collider) {
  AddChild(collider);
  UseShapeForColliders();
  ApplyMassAndFlags();
  _world->RefreshBody(*this);
  _rigidBody->activate(true);
}

void Rigidbody::Detach(Collider& collider) {
  const WorldShape removed = collider.worldShape();
  RemoveChild(collider);
  if (!isActiveAndEnabled()) return;  // the body leaves next in this deactivation: skip the rebuild
  UseShapeForColliders();
  ApplyMassAndFlags();
  _world->RefreshBody(*this);
  _rigidBody->activate(true);
  if (!collider._isTrigger) _world->WakeBodiesNear(removed);
}

void Rigidbody::AddChild(Collider& collider) {
  collider._body = this;
  collider._world = _world;
  collider._bodyPlacement.scale = glm::vec3(-1.f);  // unlike any real placement, so it is placed now
  collider._placedShape.radius = -1.f;
  ParentMemo memo;
  collider.PlaceOnBody(PlacementUnder(*collider._transform, *_transform, _bodyPlacement, memo));
  collider._measuredVersion = collider._transform->version();
  collider._childIndex = static_cast<uint32_t>(_colliders.size());
  _compound->addChildShape(ToBt(collider._placedShape.center, collider._placedShape.rotation), collider._shape.get());
  _colliders.push_back(&collider);
  if (collider._isTrigger) ++_triggerParts;
  collider._contactId = _world->NextContactId();
}

// Bullet fills the gap with its last child, and so does the list. The compound's bounds
// are left as they are: a little too large is harmless, and shrinking them costs a pass
// over every part.
void Rigidbody::RemoveChild(Collider& collider) {
  const uint32_t index = collider._childIndex;
  _compound->removeChildShapeByIndex(static_cast<int>(index));
  _colliders[index] = _colliders.back();
  _colliders[index]->_childIndex = index;
  _colliders.pop_back();
  if (index < _colliders.size() && _compound->getChildShape(static_cast<int>(index)) != _colliders[index]->_shape.get()) {
    // Bullet filled the gap some other way: read the order back from its children.
    for (int i = 0; i < _compound->getNumChildShapes(); ++i) {
      auto* part = static_cast<Collider*>(_compound->getChildShape(i)->getUserPointer());
      _colliders[i] = part;
      part->_childIndex = static_cast<uint32_t>(i);
    }
  }
  if (collider._isTrigger) --_triggerParts;
  collider._body = nullptr;
  collider._contactId = 0;
  collider._childIndex = Collider::kNoIndex;
}

void Rigidbody::ColliderChanged(Collider& collider) {
  collider._measuredVersion = 0;                    // measure it now, whatever its Transform says,
  collider._bodyPlacement.scale = glm::vec3(-1.f);  // and recompute its shape even where it stands
  MeasureParts(false);
  _world->RefreshBody(*this);
  _rigidBody->activate(true);
}

// A lone part at the body's origin is the body's shape itself: Bullet's compound
// collision allocates on every test. Otherwise the compound of all parts, or an empty
// shape while there are none (an empty compound has no bounds).
void Rigidbody::UseShapeForColliders() {
  btCollisionShape* wanted = _noShape.get();
  if (_colliders.size() == 1 && IsAtBodyOrigin(_colliders.front()->_placedShape))
    wanted = _colliders.front()->_shape.get();
  else if (!_colliders.empty())
    wanted = _compound.get();
  if (_rigidBody->getCollisionShape() == wanted) return;
  _rigidBody->setCollisionShape(wanted);
  if (isInWorld()) _world->ReinsertBody(*this);  // pairs cache their algorithm by shape type
}

bool Rigidbody::IsAtBodyOrigin(const WorldShape& shape) {
  return NearlyEqual(shape.center, glm::vec3(0.f)) && std::fabs(std::fabs(shape.rotation.w) - 1.f) <= 1e-6f;
}

void Rigidbody::ApplyMassAndFlags() {
  int flags = _rigidBody->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT |
                                                  btCollisionObject::CF_KINEMATIC_OBJECT |
                                                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (!_colliders.empty() && _triggerParts == _colliders.size()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  _rigidBody->setUserIndex2(_triggerParts > 0 ? 1 : 0);
  if (_isKinematic) {
    _rigidBody->setMassProps(0.f, btVector3(0, 0, 0));  // marks it static; the flags below undo that
    _rigidBody->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    _rigidBody->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    const float mass = std::max(_mass, kMinMass);
    btVector3 inertia(mass / 6.f, mass / 6.f, mass / 6.f);  // a unit cube's, while it has no parts
    if (!_colliders.empty()) _rigidBody->getCollisionShape()->calculateLocalInertia(mass, inertia);
    _rigidBody->setCollisionFlags(flags);
    _rigidBody->setMassProps(mass, inertia);
    if (_rigidBody->getActivationState() == DISABLE_DEACTIVATION) _rigidBody->forceActivationState(ACTIVE_TAG);
  }
  _rigidBody->updateInertiaTensor();
}

void Rigidbody::ApplyMotionSettings() {
  using C = RigidbodyConstraints;
  const bool gravity = _useGravity && !_isKinematic;
  const int flags = _rigidBody->getFlags();
  if (gravity) {
    _rigidBody->setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
    _rigidBody->setGravity(ToBt(_world->gravity()));
  } else {
    _rigidBody->setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
    _rigidBody->setGravity(btVector3(0, 0, 0));
  }
  _rigidBody->setLinearFactor(ToBt(LinearFactor()));
  _rigidBody->setAngularFactor(btVector3(HasConstraint(_constraints, C::FreezeRotationX) ? 0.f : 1.f,
                                         HasConstraint(_constraints, C::FreezeRotationY) ? 0.f : 1.f,
                                         HasConstraint(_constraints, C::FreezeRotationZ) ? 0.f : 1.f));
  _rigidBody->setDamping(DampingOf(_drag), DampingOf(_angularDrag));
}

// --- the step -----------------------------------------------------------------------------

// Re-places the parts whose Transforms changed and refits the compound when one moved out
// of it. When the body itself moves, every version below it changes: each part is then
// checked by composing local placements, which is cheap, and only the ones that really
// moved on the body touch Bullet. Returns whether a part moved.
bool Rigidbody::MeasureParts(bool all) {
  if (all || _transform->version() != _syncedVersion) {
    const glm::vec3 scale = _transform->lossyScale();
    if (!NearlyEqual(scale, _bodyPlacement.scale)) {  // a real change of scale resizes every part
      _bodyPlacement.scale = scale;
      all = true;
    }
  }
  bool moved = false, resized = false, outgrown = false, haveBounds = false;
  btVector3 low, high;
  ParentMemo memo;
  for (size_t i = 0; i < _colliders.size(); ++i) {
    Collider& part = *_colliders[i];
    const uint64_t version = part._transform->version();
    if (!all && version == part._measuredVersion) continue;
    part._measuredVersion = version;
    const int change = part.PlaceOnBody(PlacementUnder(*part._transform, *_transform, _bodyPlacement, memo));
    if (change == Collider::kUnchanged) continue;
    moved = true;
    resized |= (change & Collider::kResized) != 0;
    _compound->updateChildTransform(static_cast<int>(i), ToBt(part._placedShape.center, part._placedShape.rotation),
                                    false);
    if (!haveBounds) {
      _compound->getAabb(btTransform::getIdentity(), low, high);
      haveBounds = true;
    }
    glm::vec3 partLow, partHigh;
    part._placedShape.Bounds(partLow, partHigh);
    outgrown |= glm::any(glm::lessThan(partLow, ToGlm(low))) || glm::any(glm::greaterThan(partHigh, ToGlm(high)));
  }
  if (outgrown) _compound->recalculateLocalAabb();
  if (moved && _colliders.size() == 1) UseShapeForColliders();
  if (resized) ApplyMassAndFlags();
  return moved;
}

// Bullet never refines a compound's tree of parts, so one built part by part (a tower at
// scene start) is rebuilt once it has grown by a quarter.
void Rigidbody::RebuildPartTreeAfterGrowth() {
  const uint32_t parts = static_cast<uint32_t>(_colliders.size());
  _partsAtRebuild = std::min(_partsAtRebuild, parts);
  if (parts < 64 || parts <= _partsAtRebuild + _partsAtRebuild / 4) return;
  if (btDbvt* tree = _compound->getDynamicAabbTree()) tree->optimizeTopDown();
  _partsAtRebuild = parts;
}

// A Transform moved by hand (or by its parent) teleports the body; velocity is kept.
void Rigidbody::SyncFromTransform() {
  RebuildPartTreeAfterGrowth();
  const bool partsMoved = MeasureParts(false);
  if (_transform->version() == _syncedVersion) {
    if (partsMoved) {
      _rigidBody->activate(true);
      _world->RefreshBody(*this);
    }
    return;
  }
  const btTransform pose = ToBt(_transform->position(), _transform->rotation());
  _rigidBody->setWorldTransform(pose);
  // A kinematic body keeps its last pose there, so Bullet gives it the velocity of the move.
  if (!_isKinematic) _rigidBody->setInterpolationWorldTransform(pose);
  _rigidBody->activate(true);
  _world->RefreshBody(*this);
  _syncedVersion = _transform->version();
}

void Rigidbody::WriteBack() {
  if (_isKinematic || !_rigidBody->isActive()) return;
  const btTransform& pose = _rigidBody->getWorldTransform();
  _transform->SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
  _syncedVersion = _transform->version();
  // The move renumbered every part's Transform without moving it on the body.
  for (Collider* part : _colliders) part->_measuredVersion = part->_transform->version();
}

}  // namespace engine
