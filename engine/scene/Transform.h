#pragma once
// Placement of a GameObject: local position, rotation and scale under its parent.
// World values are derived and cached, computed on read. A change marks the subtree dirty
// and bumps its versions, so readers sync only what really moved; the walk stops at a
// transform whose world values and version nobody read since it was last marked, since
// everything below it is then marked already. A bullet with inactive children nobody reads
// costs one mark per move, not one per child.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

// Told when a Transform's world placement may have changed, once until the Transform is
// read again (its version, position, rotation or matrix).
class TransformListener {
 public:
  virtual void OnTransformChanged() = 0;

 protected:
  ~TransformListener() = default;

 private:
  friend class Transform;
  TransformListener* _nextListener = nullptr;
};

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(GameObject& owner);
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *_gameObject; }
  Transform* parent() const { return _parent; }
  int childCount() const;
  Transform& GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  // Moves under a new parent (nullptr: scene root). worldPositionStays keeps the world placement.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* Find(const char* childName) const;  // direct children only
  bool IsChildOf(const Transform& ancestor) const;

  const glm::vec3& localPosition() const { return _localPosition; }
  const glm::quat& localRotation() const { return _localRotation; }
  const glm::vec3& localScale() const { return _localScale; }
  void SetLocalPosition(const glm::vec3& p);
  void SetLocalRotation(const glm::quat& r);
  void SetLocalScale(const glm::vec3& s);
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 lossyScale() const;
  void SetPosition(const glm::vec3& p);
  void SetRotation(const glm::quat& r);
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  void SetPositionAndRotation(const glm::vec3& p, const glm::quat& r);

  glm::vec3 forward() const;
  glm::vec3 right() const;
  glm::vec3 up() const;

  void Translate(const glm::vec3& delta, Space space = Space::Self);
  void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
  void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
  void LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const;
  const glm::mat4& localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

  // Grows whenever this transform's world placement may have changed.
  uint64_t version() const;

  // Listeners are not owned; one must be removed before it goes.
  void AddListener(TransformListener& listener);
  void RemoveListener(TransformListener& listener);

 private:
  friend class GameObject;
  // Marked and unread: everything below is marked too, so a walk stops here.
  bool Settled() const { return _dirty && !_versionRead; }
  void MarkDirty();
  // Marks this unsettled transform and the unsettled part of its subtree; the caller fixes
  // the parent's count.
  void MarkWalk();
  void UpdateWorld() const;
  // A world point in the parent's space, i.e. as a local position of this transform.
  glm::vec3 LocalPointOf(const glm::vec3& world) const;

  GameObject* _gameObject;
  Transform* _parent = nullptr;
  glm::vec3 _localPosition{0.f};
  glm::quat _localRotation{1.f, 0.f, 0.f, 0.f};
  glm::vec3 _localScale{1.f};
  mutable glm::mat4 _localToWorld{1.f};
  mutable glm::quat _worldRotation{1.f, 0.f, 0.f, 0.f};
  TransformListener* _listeners = nullptr;
  uint64_t _version;
  mutable uint32_t _unsettledChildren = 0;  // children a walk from here must visit
  mutable bool _dirty = true;               // world matrix and rotation out of date
  mutable bool _versionRead = false;        // version read since it last grew
};

}  // namespace engine
