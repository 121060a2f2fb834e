#pragma once
// Finds a component of exactly type T (a final class) by its type, without a dynamic_cast:
// the interface walks look up every node's RectTransform every frame.
#include <typeinfo>

#include "engine/scene/GameObject.h"

namespace engine {

template <class T>
T* ExactComponent(const GameObject& object) {
  static_assert(std::is_final_v<T>, "only a final class has exactly one type to match");
  for (const auto& c : object.components())
    if (typeid(*c) == typeid(T) && !c->IsDestroyed()) return static_cast<T*>(c.get());
  return nullptr;
}

}  // namespace engine
