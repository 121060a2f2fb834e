#pragma once
// The enabled components of one drawable kind, kept up to date by their OnEnable/OnDisable,
// so the renderer visits what is shown without walking the scene tree. Order is not kept
// (removal swaps the last one in). Main thread only.
#include <cstdint>
#include <vector>

namespace engine {

template <class T>
class RenderList {
 public:
  static const std::vector<T*>& items() { return list(); }

  // T keeps its place in `int _renderSlot` (initially -1) and befriends RenderList<T>.
  static void Add(T* item) {
    if (item->_renderSlot >= 0) return;
    item->_renderSlot = static_cast<int>(list().size());
    list().push_back(item);
  }
  static void Remove(T* item) {
    const int slot = item->_renderSlot;
    if (slot < 0) return;
    auto& v = list();
    v[slot] = v.back();
    v[slot]->_renderSlot = slot;
    v.pop_back();
    item->_renderSlot = -1;
  }

 private:
  static std::vector<T*>& list() {
    static std::vector<T*> items;
    return items;
  }
};

}  // namespace engine
