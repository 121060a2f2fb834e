#pragma once
// What a ray cast found: the nearest collider on the ray, where and how far.
// The pointers are valid in the frame of the query; keep a Ref across frames.
#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace engine {

struct RaycastHit {
  Collider* collider = nullptr;
  glm::vec3 point{0.f};
  glm::vec3 normal{0.f};  // outward normal of the surface that was hit
  float distance = 0.f;   // from the ray's origin

  GameObject* gameObject() const { return collider ? &collider->gameObject() : nullptr; }
  Transform* transform() const { return collider ? &collider->transform() : nullptr; }
  Rigidbody* rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
};

}  // namespace engine
