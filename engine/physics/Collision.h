#pragma once
// The record that OnCollisionEnter receives: the other side of a contact that has just
// started. Valid during the callback only.
#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct Collision {
  Collider* collider = nullptr;      // the other collider
  GameObject* gameObject = nullptr;  // its object
  Rigidbody* rigidbody = nullptr;    // its body, or nullptr for a static collider
  glm::vec3 point{0.f};              // a contact point in world space
  glm::vec3 normal{0.f};             // contact normal, from the other collider towards this one
  glm::vec3 relativeVelocity{0.f};   // velocity of the other object relative to this one, before the step
};

}  // namespace engine
