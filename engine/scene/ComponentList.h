#pragma once
// A list of components in the order they joined, with O(1) removal: a removed entry becomes
// null and the list is compacted between frames, so walks during a frame stay valid.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

class ComponentList {
 public:
  // Which slot of Component::_slots this list keeps its index in.
  explicit ComponentList(int slotIndex);

  void Add(Component* component);
  void Remove(Component* component);
  // Drops null entries once they are a good share of the list.
  void Compact();
  const std::vector<Component*>& items() const { return _items; }
  size_t liveCount() const { return _live; }

 private:
  int _slotIndex;
  std::vector<Component*> _items;
  size_t _live = 0;
};

}  // namespace engine
