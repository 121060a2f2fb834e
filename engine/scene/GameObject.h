#pragma once
// A node of the scene: a name, a layer, an active flag, its Transform, its components
// and its children, which it owns. Destroy is deferred to the end of the frame.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

class GameObject {
 public:
  GameObject(std::string name, Scene& scene);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  int layer() const { return _layer; }
  void SetLayer(int layer) { _layer = layer; }
  const std::string& tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  Transform& transform() { return _transform; }
  const Transform& transform() const { return _transform; }
  Scene& scene() const { return *_scene; }

  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);

  bool IsDestroyed() const { return _destroyed; }
  Ref<GameObject> ref() { return Ref<GameObject>(this, _token); }

  // Makes a new child; its Awake/OnEnable calls follow the same rules as AddComponent.
  GameObject& CreateChild(std::string name);

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    owned->_callbacks = CallbacksOf<T>();
    Attach(std::move(owned));
    return ref;
  }

  template <class T>
  T* GetComponent() const {
    for (auto& c : _components)
      if (!c->_destroyed)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }

  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : _children)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }

  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : _components)
      if (!c->_destroyed)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& child : _children) child->GetComponentsInChildren<T>(out, includeInactive);
  }

  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->_transform.parent() ? &o->_transform.parent()->gameObject() : nullptr)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return _children; }

  // Deferred: the object and its subtree go at the end of this frame.
  static void Destroy(GameObject* object);
  static void Destroy(Component* component);
  // Moves this root object to the scene that survives scene loads.
  void DontDestroyOnLoad();

 private:
  friend class Transform;
  friend class Scene;
  friend class SceneManager;

  void Attach(std::unique_ptr<Component> component);
  void Reparent(GameObject* newParent);
  int SiblingIndex() const;
  // Recomputes the cached activeInHierarchy of this subtree from the parents' flags.
  void RefreshActiveInHierarchy();
  void MoveToSiblingIndex(int index);
  std::vector<std::unique_ptr<GameObject>>& SiblingList();

  std::string _name;
  std::string _tag;
  Scene* _scene;
  Transform _transform;
  std::vector<std::unique_ptr<Component>> _components;
  std::vector<std::unique_ptr<GameObject>> _children;
  std::shared_ptr<LifeToken> _token = std::make_shared<LifeToken>();
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = true;  // cached: the frame asks it of every component several times
  bool _destroyed = false;
};

}  // namespace engine
