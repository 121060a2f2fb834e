/*
 * Creates root objects owned by the scene; the destructor is defined here because the header only
 * forward-declares GameObject.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name) {
  _roots.push_back(std::make_unique<GameObject>(std::move(name), *this));
  return *_roots.back();
}

}  // namespace engine
