#pragma once
// Base of the scene managers: Instance() finds the first active component of type T in the
// loaded scenes and caches a handle to it. It never creates one and may return nullptr.
// After a scene load the cached handle reads as missing and the next call finds the new one.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"

namespace game {

template <class T>
class MonoSingleton : public engine::Component {
 public:
  static T* Instance() {
    if (T* cached = _instance.Get()) return cached;
    T* found = engine::SceneManager::Get().FindObjectOfType<T>();
    _instance = found ? found->RefTo(found) : engine::Ref<T>();
    return found;
  }

 private:
  static inline engine::Ref<T> _instance;
};

}  // namespace game
