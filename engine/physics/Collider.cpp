#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {
using bullet::ToBt;

namespace {
constexpr float kMinExtent = 1e-4f;  // Bullet needs a positive size
constexpr float kMaxMargin = 0.04f;  // Bullet's default, too thick for small bricks

constexpr float kTolerance = 1e-5f;

bool SamePlace(const WorldShape& a, const WorldShape& b) {
  const glm::vec4 turn = glm::abs(glm::vec4(a.rotation.x - b.rotation.x, a.rotation.y - b.rotation.y,
                                            a.rotation.z - b.rotation.z, a.rotation.w - b.rotation.w));
  return NearlyEqual(a.center, b.center) && std::max({turn.x, turn.y, turn.z, turn.w}) <= kTolerance &&
         NearlyEqual(a.halfExtents, b.halfExtents) && std::fabs(a.radius - b.radius) <= kTolerance * (1.f + std::fabs(a.radius));
}
}  // namespace

Collider::Collider() = default;

Collider::~Collider() { Leave(); }

int Collider::layer() const { return gameObject().layer(); }

WorldShape Collider::worldShape() const {
  if (!_body) return _placedShape;
  WorldShape shape = _placedShape;
  const glm::quat rotation = _body->rotation();
  shape.center = _body->position() + rotation * shape.center;
  shape.rotation = rotation * shape.rotation;
  return shape;
}

void Collider::SetTrigger(bool trigger) {
  if (_isTrigger == trigger) return;
  _isTrigger = trigger;
  // Which pairs Bullet makes depends on it: rejoin so the world pairs it afresh.
  if (isInWorld()) {
    Leave();
    Join();
  }
}

void Collider::OnTransformChanged() {
  if (isInWorld() && !_body && _movedIndex == kNoIndex) _world->StaticMoved(*this);
}

void Collider::OnEnable() { Join(); }

void Collider::OnDisable() { Leave(); }

void Collider::Join() {
  if (isInWorld()) return;
  _world = &PhysicsWorld::Get();
  _transform = &transform();
  if (!_shape) MakeBulletObjects(ComputeShape(glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f), glm::vec3(1.f)).kind);
  if (Rigidbody* body = FindBody(nullptr))
    body->Attach(*this);
  else
    _world->AddStatic(*this);
}

void Collider::Leave() {
  if (!isInWorld()) return;
  if (_body)
    _body->Detach(*this);
  else if (_world)
    _world->RemoveStatic(*this);
}

// The nearest body on this object or above it that is in this collider's world (or is the
// one now joining it).
Rigidbody* Collider::FindBody(const Rigidbody* joining) const {
  for (const Transform* t = _transform; t; t = t->parent())
    if (Rigidbody* body = t->gameObject().GetComponent<Rigidbody>())
      if (body == joining || (body->isInWorld() && body->_world == _world)) return body;
  return nullptr;
}

void Collider::ShapeChanged() {
  if (!isInWorld()) return;
  if (_body)
    _body->ColliderChanged(*this);
  else
    _world->RefreshStatic(*this);
}

// Made on the first enable and kept, so a pooled object that comes back costs no new shape.
void Collider::MakeBulletObjects(WorldShape::Kind kind) {
  if (kind == WorldShape::Kind::Box)
    _shape = std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
  else
    _shape = std::make_unique<btSphereShape>(0.5f);
  _shape->setUserPointer(this);
  _object = std::make_unique<btCollisionObject>();
  _object->setCollisionShape(_shape.get());
  _object->setUserPointer(this);
}

// Sizes the Bullet shape to the placed shape; true when it changed. The size last applied
// is kept here, so a collider that only moved never touches its shape.
bool Collider::ApplySize() {
  if (_placedShape.kind == WorldShape::Kind::Box) {
    const glm::vec3 size = glm::max(_placedShape.halfExtents * 2.f, glm::vec3(kMinExtent));
    if (NearlyEqual(size, _appliedSize)) return false;
    _appliedSize = size;
    auto* box = static_cast<btBoxShape*>(_shape.get());
    box->setLocalScaling(ToBt(size));  // of a unit box
    const float smallestHalf = std::min({size.x, size.y, size.z}) * 0.5f;
    box->setMargin(std::min(kMaxMargin, smallestHalf * 0.2f));
    return true;
  }
  const float radius = std::max(_placedShape.radius, kMinExtent);
  if (std::fabs(radius - _appliedSize.x) <= kTolerance * (1.f + radius)) return false;
  _appliedSize = glm::vec3(radius);
  static_cast<btSphereShape*>(_shape.get())->setUnscaledRadius(radius);
  return true;
}

void Collider::SyncStatic() {
  _placedShape = ComputeShape(_transform->position(), _transform->rotation(), _transform->lossyScale());
  ApplySize();
  _object->setWorldTransform(ToBt(_placedShape.center, _placedShape.rotation));
}

// Places the shape in its body's frame, given where its object stands in that frame.
// Returns Change flags.
int Collider::PlaceOnBody(const Placement& placement) {
  if (placement == _bodyPlacement) return kUnchanged;  // an unchanged chain composes to the same bits
  _bodyPlacement = placement;
  const WorldShape placed = ComputeShape(placement.position, placement.rotation, placement.scale);
  if (SamePlace(placed, _placedShape)) return kUnchanged;
  _placedShape = placed;
  return kMoved | (ApplySize() ? kResized : 0);
}

}  // namespace engine
