#pragma once
// A pool of deactivated copies of one template whose root carries a T: made once on creation
// and handed out again and again, the most recently returned first. Bullets, brick bursts and
// coins are pooled on this base. Get never makes a copy itself: it tells the caller that the
// pool is dry, and the caller makes one (which joins the pool when it is returned).
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"

namespace game {

template <class T>
class PoolManager : public engine::Component {
 public:
  PoolManager() = default;
  PoolManager(std::shared_ptr<const engine::Prefab> pooledTemplate, int size)
      : m_template(std::move(pooledTemplate)), m_size(size) {}

  // Fills the pool; a subclass that picks its template on creation sets it, then calls this.
  void Awake() override { FillPool(); }

  // callBack(true) and nullptr when nothing is free; else callBack(false) and a copy, still inactive.
  template <class Callback>
  T* Get(Callback&& callBack) {
    while (!m_freeList.empty()) {
      engine::Ref<T> last = std::move(m_freeList.back());
      m_freeList.pop_back();
      if (T* object = last.Get()) {
        callBack(false);
        m_usedList.push_back(std::move(last));
        return object;
      }
      // A copy destroyed behind the pool's back is simply forgotten.
    }
    callBack(true);
    return nullptr;
  }

  // Puts a copy back: free, at local (0, 0, 0), inactive. A copy made on demand joins the pool.
  void ReturnObject(T* pooledObject) {
    if (!pooledObject) return;
    if (!RemoveFrom(m_usedList, pooledObject) && Contains(m_freeList, pooledObject)) {
      // Returned twice: listing it twice would hand the same copy to two users.
      engine::Log::Warning("Pool " + gameObject().name() + ": object returned twice, ignored");
      return;
    }
    m_freeList.push_back(pooledObject->RefTo(pooledObject));
    pooledObject->transform().SetLocalPosition(glm::vec3(0.f));
    pooledObject->gameObject().SetActive(false);
  }

  // Makes copies until the pool holds size of them, so play that needs that many makes none.
  // Made ones are handed out after every copy the pool held before, as dry-pool copies would be.
  void WarmTo(int size) {
    const size_t held = m_freeList.size() + m_usedList.size();
    if (size <= 0 || static_cast<size_t>(size) <= held || !m_template) return;
    const size_t more = static_cast<size_t>(size) - held;
    m_freeList.reserve(static_cast<size_t>(size));
    m_usedList.reserve(static_cast<size_t>(size));
    std::vector<engine::Ref<T>> made;
    made.reserve(more);
    for (size_t i = 0; i < more; ++i) {
      T* copy = MakeCopy(&transform());
      if (!copy) break;
      copy->gameObject().SetActive(false);
      made.push_back(copy->RefTo(copy));
    }
    // The free list is taken from the back: the first made goes out first, after the rest.
    m_freeList.insert(m_freeList.begin(), std::make_move_iterator(made.rbegin()), std::make_move_iterator(made.rend()));
  }

  size_t freeCount() const { return m_freeList.size(); }
  size_t usedCount() const { return m_usedList.size(); }

 protected:
  void FillPool() {
    m_freeList.clear();
    m_usedList.clear();
    const int size = m_size > 0 ? m_size : 0;
    m_freeList.reserve(static_cast<size_t>(size));
    m_usedList.reserve(static_cast<size_t>(size));
    if (!m_template) {
      if (size > 0) engine::Log::Error("Pool " + gameObject().name() + " has no template; it stays empty");
      return;
    }
    for (int i = 0; i < size; ++i) {
      T* copy = MakeCopy(&transform());
      if (!copy) return;
      copy->gameObject().SetActive(false);
      m_freeList.push_back(copy->RefTo(copy));
    }
  }

  // A fresh, active copy of the template under parent (nullptr: no parent).
  T* MakeCopy(engine::Transform* parent) {
    if (!m_template) return nullptr;
    engine::GameObject& root = engine::Instantiate(*m_template, parent);
    T* copy = root.GetComponent<T>();
    if (!copy) {
      engine::Log::Error("Pool template " + m_template->name + " has no pooled component; copy dropped");
      engine::GameObject::Destroy(&root);
    }
    return copy;
  }

  std::shared_ptr<const engine::Prefab> m_template;
  int m_size = 0;
  std::vector<engine::Ref<T>> m_freeList;
  std::vector<engine::Ref<T>> m_usedList;

 private:
  static bool RemoveFrom(std::vector<engine::Ref<T>>& list, const T* object) {
    for (size_t i = list.size(); i-- > 0;)
      if (list[i].Raw() == object) {
        // Order does not matter to the used list: swap with the last, no shifting.
        list[i] = std::move(list.back());
        list.pop_back();
        return true;
      }
    return false;
  }
  static bool Contains(const std::vector<engine::Ref<T>>& list, const T* object) {
    for (const auto& r : list)
      if (r.Raw() == object) return true;
    return false;
  }
};

}  // namespace game
