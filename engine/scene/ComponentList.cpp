/*
 * Keeps raw component pointers in joining order and stores each index in the component, so removal
 * needs no search.
 */
#include "engine/scene/ComponentList.h"

#include "engine/scene/Component.h"

namespace engine {

ComponentList::ComponentList(int slotIndex) : _slotIndex(slotIndex) { _items.reserve(1024); }

void ComponentList::Add(Component* component) {
  component->_slots[_slotIndex] = static_cast<uint32_t>(_items.size());
  _items.push_back(component);
  ++_live;
}

void ComponentList::Remove(Component* component) {
  const uint32_t i = component->_slots[_slotIndex];
  // A component never added here still has slot 0, so the pointer must match too.
  if (i < _items.size() && _items[i] == component) {
    _items[i] = nullptr;
    --_live;
  }
}

void ComponentList::Compact() {
  // With 100 entries, 49 live ones trigger compaction and 50 do not.
  if (_items.size() < 64 || _live * 2 >= _items.size()) return;
  size_t w = 0;
  for (Component* c : _items)
    if (c) {
      c->_slots[_slotIndex] = static_cast<uint32_t>(w);
      _items[w++] = c;
    }
  _items.resize(w);
}

}  // namespace engine
