/*
 * Keeps a scene object's local placement and turns it into cached world values on demand. Setters
 * store local values and call MarkDirty, which outdates the subtree; world reads go through
 * UpdateWorld, which brings the parent up to date first and so climbs as far as needed. World
 * setters convert into the parent's space and then store local values too. A settled transform
 * must have only settled descendants, and every switch between settled and unsettled has to be
 * matched in the parent's _unsettledChildren.
 */
#include "engine/scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
// One counter serves all transforms, so two of them never show the same version. The first one
// handed out is 2, which leaves 0 free for a reader that has seen nothing yet.
uint64_t nextVersion = 1;
}

Transform::Transform(GameObject& owner) : _gameObject(&owner), _version(++nextVersion) {}

// A parent outlives its children (it destroys them first), so its count is still there.
Transform::~Transform() {
  if (_parent && !Settled()) --_parent->_unsettledChildren;
}

// The newest listener goes first. The link lives inside the listener, so it can be in one list at
// a time and must not be added twice.
void Transform::AddListener(TransformListener& listener) {
  listener._nextListener = _listeners;
  _listeners = &listener;
}

void Transform::RemoveListener(TransformListener& listener) {
  // link points at the pointer that leads to the current listener, so removing the head and
  // removing a later one are the same write. A listener that is not in the list changes nothing.
  for (TransformListener** link = &_listeners; *link; link = &(*link)->_nextListener)
    if (*link == &listener) {
      *link = listener._nextListener;
      listener._nextListener = nullptr;
      return;
    }
}

int Transform::childCount() const { return static_cast<int>(_gameObject->_children.size()); }

Transform& Transform::GetChild(int index) const { return _gameObject->_children.at(index)->transform(); }

int Transform::GetSiblingIndex() const { return _gameObject->SiblingIndex(); }

void Transform::SetSiblingIndex(int index) { _gameObject->MoveToSiblingIndex(index); }

// The local scale is carried over as it is, even when worldPositionStays is set, so the world size
// can change with the parent.
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
  // Both are derived from the old parent, so they are read before the move. Reading also leaves
  // this transform unsettled, so MarkDirty below really walks and bumps the version.
  const glm::vec3 worldPos = position();
  const glm::quat worldRot = rotation();
  MarkDirty();  // before the move: a marked subtree counts in neither parent
  _gameObject->Reparent(parent ? &parent->gameObject() : nullptr);
  _parent = parent;
  if (worldPositionStays) SetPositionAndRotation(worldPos, worldRot);
}

Transform* Transform::Find(const char* childName) const {
  for (auto& child : _gameObject->_children)
    if (child->name() == childName) return &child->transform();
  return nullptr;
}

// The search starts at this transform, so it counts as its own child and SetParent refuses it as
// its own parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->_parent)
    if (t == &ancestor) return true;
  return false;
}

void Transform::SetLocalPosition(const glm::vec3& p) {
  _localPosition = p;
  MarkDirty();
}
void Transform::SetLocalRotation(const glm::quat& r) {
  // Products of quaternions drift from unit length, so the result is normalized before it is
  // stored.
  _localRotation = glm::normalize(r);
  MarkDirty();
}
void Transform::SetLocalScale(const glm::vec3& s) {
  _localScale = s;
  MarkDirty();
}
glm::vec3 Transform::localEulerAngles() const { return EulerAngles(_localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(Euler(degrees)); }

void Transform::MarkDirty() {
  if (Settled()) return;  // marked and unread since: nothing below needs a visit either
  if (_parent) --_parent->_unsettledChildren;
  MarkWalk();
}

void Transform::MarkWalk() {
  _dirty = true;
  _versionRead = false;
  _version = ++nextVersion;
  for (TransformListener* listener = _listeners; listener; listener = listener->_nextListener)
    listener->OnTransformChanged();
  if (_unsettledChildren == 0) return;
  for (auto& child : _gameObject->_children)
    if (Transform& t = child->_transform; !t.Settled()) t.MarkWalk();
  // The children became settled without each lowering this count, so it is cleared in one go.
  _unsettledChildren = 0;
}

// Reading has a side effect: this transform becomes unsettled, so the next change above or on it
// reaches it and bumps the version again.
uint64_t Transform::version() const {
  if (_versionRead) return _version;
  // A read ancestor never sits above a settled one, or a walk from above would miss this.
  if (!Settled()) {
    _versionRead = true;
    return _version;
  }
  // Climbs to the first ancestor that is already unsettled. With a settled child and parent under
  // an unsettled root, both get flagged, the counts of parent and root each rise by one, and the
  // loop stops at the root.
  for (const Transform* t = this; t && t->Settled(); t = t->_parent) {
    t->_versionRead = true;
    if (t->_parent) ++t->_parent->_unsettledChildren;
  }
  return _version;
}

void Transform::UpdateWorld() const {
  if (!_dirty) return;
  // Scale applies first, then rotation, then translation: with position (1, 0, 0), no rotation and
  // scale 2, the point (1, 0, 0) lands on (3, 0, 0).
  glm::mat4 local = glm::translate(glm::mat4(1.f), _localPosition) * glm::mat4_cast(_localRotation) *
                    glm::scale(glm::mat4(1.f), _localScale);
  if (_parent) {
    _localToWorld = _parent->localToWorldMatrix() * local;
    // Rotation is carried beside the matrix, whose axes also hold scale and would need it removed
    // first.
    _worldRotation = glm::normalize(_parent->rotation() * _localRotation);
  } else {
    _localToWorld = local;
    _worldRotation = _localRotation;
  }
  // The parent was brought up to date above, so it is unsettled already.
  if (_parent && Settled()) ++_parent->_unsettledChildren;
  _dirty = false;
}

// The reference is to the cache itself, so its contents change at the first read after a later
// move.
const glm::mat4& Transform::localToWorldMatrix() const {
  UpdateWorld();
  return _localToWorld;
}

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }

glm::quat Transform::rotation() const {
  UpdateWorld();
  return _worldRotation;
}

// Column lengths lose the sign: a scale of -2 reads back as 2.
glm::vec3 Transform::lossyScale() const {
  const glm::mat4& m = localToWorldMatrix();
  return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

// A parent that only translates (the usual holder of moving pieces) needs no 4x4 inverse:
// its inverse is the negated translation, and subtracting it gives the same floats.
glm::vec3 Transform::LocalPointOf(const glm::vec3& world) const {
  if (!_parent) return world;
  const glm::mat4& m = _parent->localToWorldMatrix();
  if (m[0] == glm::vec4(1, 0, 0, 0) && m[1] == glm::vec4(0, 1, 0, 0) && m[2] == glm::vec4(0, 0, 1, 0) &&
      m[3][3] == 1.f)
    return world - glm::vec3(m[3]);
  // A parent at (5, 0, 0) with scale 2 comes here, and world (7, 0, 0) becomes local (1, 0, 0).
  // The parent's matrix must be invertible, so its scale may not be zero on any axis.
  return glm::vec3(glm::inverse(m) * glm::vec4(world, 1.f));
}

void Transform::SetPosition(const glm::vec3& p) { SetLocalPosition(LocalPointOf(p)); }

void Transform::SetRotation(const glm::quat& r) {
  // World rotation is parent times local, so the parent's inverse cancels the parent's share.
  SetLocalRotation(_parent ? glm::inverse(_parent->rotation()) * r : r);
}

glm::vec3 Transform::eulerAngles() const { return EulerAngles(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(Euler(degrees)); }

// Both local values first, then one mark: the subtree and the listeners hear of it once.
void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
  _localPosition = LocalPointOf(p);
  _localRotation = glm::normalize(_parent ? glm::inverse(_parent->rotation()) * r : r);
  MarkDirty();
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

// A Self delta is turned but not scaled, so its length is always in world units.
void Transform::Translate(const glm::vec3& delta, Space space) {
  SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
  const glm::quat q = Euler(eulerDegrees);
  // Multiplying on the right turns about the transform's own axes, on the left about the world's.
  if (space == Space::Self)
    SetLocalRotation(_localRotation * q);
  else
    SetRotation(q * rotation());
}

// Swings the position around the point and turns the object by the same angle. From (1, 0, 0), 90
// degrees about +y through the origin leads to (0, 0, -1). The axis must not be zero, since it is
// normalized.
void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
  const glm::quat q = glm::angleAxis(degrees * Mathf::Deg2Rad, glm::normalize(axis));
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
  const glm::vec3 dir = worldPoint - position();
  // A target at the transform's own position gives no direction, so the rotation stays.
  if (glm::length(dir) < 1e-6f) return;
  SetRotation(LookRotation(dir, worldUp));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  // The inverse is computed anew on each call.
  return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(world, 1.f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return rotation() * local; }

}  // namespace engine
