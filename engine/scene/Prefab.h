#pragma once
// A template: a named function that builds a GameObject tree into a fresh root.
// Instantiate builds it, then runs Awake/OnEnable for the whole tree at once.
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

namespace engine {

class GameObject;
class Transform;

struct Prefab {
  std::string name;
  std::function<void(GameObject& root)> build;
};

// Under parent (or in the active scene), keeping the template's local placement.
GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
// At a world position and rotation, under parent (or in the active scene).
GameObject& Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);

}  // namespace engine
