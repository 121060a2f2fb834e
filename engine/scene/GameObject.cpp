/*
 * Maintains the ownership tree: a parent's _children, or the scene's _roots for an object without
 * a parent, holds the unique_ptr, and SiblingList picks between the two. Waking, disabling and
 * destroying are handed to SceneManager, which runs the component callbacks. The active flag is
 * cached per object, so a change of flag or parent refreshes the subtree first and then reports
 * only a real change.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {

GameObject::GameObject(std::string name, Scene& scene) : _name(std::move(name)), _scene(&scene), _transform(*this) {}

GameObject::~GameObject() {
  // Handles read as missing from here on, while the subtree is still being torn down.
  _token->alive = false;
  // Children first, then components, so nothing sees a half-destroyed parent.
  _children.clear();
  // The scene manager's lists hold raw pointers, so they must let go before the components are
  // freed.
  for (auto& c : _components) SceneManager::Get().Unregister(c.get());
  _components.clear();
}

void GameObject::RefreshActiveInHierarchy() {
  const Transform* parent = _transform.parent();
  // Reads the parent's cached flag, so the walk has to go from parents to children.
  _activeInHierarchy = _activeSelf && (!parent || parent->gameObject()._activeInHierarchy);
  for (auto& child : _children) child->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  const bool was = _activeInHierarchy;
  RefreshActiveInHierarchy();
  // Under an inactive parent only _activeSelf changes, and nothing is woken or disabled.
  if (was == _activeInHierarchy) return;
  if (_activeInHierarchy)
    SceneManager::Get().Activate(*this);
  else
    SceneManager::Get().Deactivate(*this);
}

GameObject& GameObject::CreateChild(std::string name) {
  _children.push_back(std::make_unique<GameObject>(std::move(name), *_scene));
  GameObject& child = *_children.back();
  child._transform._parent = &_transform;
  child._activeInHierarchy = _activeInHierarchy;
  child._transform.MarkDirty();
  return child;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  // ComponentAttached may run Awake at once, so the owner and the entry in _components are set
  // before it.
  component->_gameObject = this;
  Component* raw = component.get();
  _components.push_back(std::move(component));
  SceneManager::Get().Register(raw);
  SceneManager::Get().ComponentAttached(raw);
}

std::vector<std::unique_ptr<GameObject>>& GameObject::SiblingList() {
  if (_transform.parent()) return _transform.parent()->gameObject()._children;
  return _scene->_roots;
}

int GameObject::SiblingIndex() const {
  auto& list = const_cast<GameObject*>(this)->SiblingList();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void GameObject::MoveToSiblingIndex(int index) {
  auto& list = SiblingList();
  const int from = SiblingIndex();
  if (from < 0) return;
  // The index counts positions after the removal: in A B C D, moving A to 2 gives B C A D, and 99
  // is clamped to 3.
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  auto owned = std::move(list[from]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + index, std::move(owned));
}

void GameObject::Reparent(GameObject* newParent) {
  // Looked up while _parent still names the old parent, because SiblingList depends on it.
  auto& from = SiblingList();
  auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
  if (it == from.end()) return;
  auto owned = std::move(*it);
  from.erase(it);
  // This is still the cached flag from the old place, until the refresh below.
  const bool wasActive = activeInHierarchy();
  if (newParent) {
    _scene = newParent->_scene;
    newParent->_children.push_back(std::move(owned));
  } else {
    _scene->_roots.push_back(std::move(owned));
  }
  _transform._parent = newParent ? &newParent->_transform : nullptr;
  // A move under an inactive parent (or out of one) changes what is active.
  RefreshActiveInHierarchy();
  const bool isActive = activeInHierarchy();
  if (wasActive && !isActive) SceneManager::Get().Deactivate(*this);
  if (!wasActive && isActive) SceneManager::Get().Activate(*this);
}

void GameObject::Destroy(GameObject* object) {
  if (object) SceneManager::Get().RequestDestroy(object);
}

void GameObject::Destroy(Component* component) {
  if (component) SceneManager::Get().RequestDestroy(component);
}

void GameObject::DontDestroyOnLoad() {
  if (_transform.parent()) return;  // only root objects can survive, as in the engine we stand in for
  Scene& persistent = SceneManager::Get().PersistentScene();
  if (_scene == &persistent) return;
  auto& roots = _scene->_roots;
  auto it = std::find_if(roots.begin(), roots.end(), [this](auto& p) { return p.get() == this; });
  if (it == roots.end()) return;
  auto owned = std::move(*it);
  roots.erase(it);
  persistent._roots.push_back(std::move(owned));
  // CreateChild passes _scene on to new children, so the whole subtree must point to the new
  // owner.
  std::vector<GameObject*> stack{this};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->_scene = &persistent;
    for (auto& c : o->_children) stack.push_back(c.get());
  }
}

}  // namespace engine
