#pragma once
// Placement of a GameObject: local position, rotation and scale under its parent.
// World values are derived and cached; a change marks the subtree dirty and bumps its
// version, so physics can sync only the colliders that really moved.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(GameObject& owner) : _gameObject(&owner) {}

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
  uint64_t version() const { return _version; }

 private:
  friend class GameObject;
  void MarkDirty();
  void UpdateWorld() const;

  GameObject* _gameObject;
  Transform* _parent = nullptr;
  glm::vec3 _localPosition{0.f};
  glm::quat _localRotation{1.f, 0.f, 0.f, 0.f};
  glm::vec3 _localScale{1.f};
  mutable glm::mat4 _localToWorld{1.f};
  mutable glm::quat _worldRotation{1.f, 0.f, 0.f, 0.f};
  mutable bool _dirty = true;
  uint64_t _version = 1;
};

}  // namespace engine
