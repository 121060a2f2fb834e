/*
 * Builds a template's tree under a parent or as a root of the active scene, holding a BuildScope
 * open so its components wake only after the build function has finished.
 */
#include "engine/scene/Prefab.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {
GameObject& CreateRoot(const std::string& name, Transform* parent) {
  if (parent) return parent->gameObject().CreateChild(name);
  return SceneManager::Get().GetActiveScene().CreateObject(name);
}
}  // namespace

GameObject& Instantiate(const Prefab& prefab, Transform* parent) {
  SceneManager::BuildScope scope;
  GameObject& root = CreateRoot(prefab.name, parent);
  if (prefab.build) prefab.build(root);
  return root;
}

GameObject& Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
  SceneManager::BuildScope scope;
  GameObject& root = CreateRoot(prefab.name, parent);
  if (prefab.build) prefab.build(root);
  // Placed before the scope closes on return, so Awake runs after the move.
  root.transform().SetPositionAndRotation(position, rotation);
  return root;
}

}  // namespace engine
