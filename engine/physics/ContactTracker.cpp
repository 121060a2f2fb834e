/*
 * Add gathers a step's contact points, and Finish sorts them so each pair forms one run, checks it
 * against the last step's sorted keys and swaps in the new list. Swapping and clearing keep the
 * vectors' storage for later steps.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

namespace engine {

ContactTracker::ContactTracker() {
  _points.reserve(256);
  _touching.reserve(256);
  _next.reserve(256);
}

void ContactTracker::Add(Collider& a, uint32_t idA, Collider& b, uint32_t idB, float distance,
                         const glm::vec3& point, const glm::vec3& normalOnB) {
  // Ids 7 and 3 give the key (7 << 32) | 3 whichever collider comes first.
  const uint64_t low = std::min(idA, idB), high = std::max(idA, idB);
  _points.push_back({(high << 32) | low, &a, &b, distance, point, normalOnB});
}

void ContactTracker::Finish(std::vector<Touch>& started) {
  // Deepest point of each pair first.
  std::sort(_points.begin(), _points.end(), [](const Touch& x, const Touch& y) {
    return x.key != y.key ? x.key < y.key : x.distance < y.distance;
  });
  _next.clear();
  for (size_t i = 0; i < _points.size(); ++i) {
    const Touch& deepest = _points[i];
    while (i + 1 < _points.size() && _points[i + 1].key == deepest.key) ++i;
    const bool wasTouching = std::binary_search(_touching.begin(), _touching.end(), deepest.key);
    if (!wasTouching && deepest.distance > kStartDistance) continue;  // near, not yet touching
    // Pushed once per pair in ascending order, which the next step's binary search relies on.
    _next.push_back(deepest.key);
    if (!wasTouching) started.push_back(deepest);
  }
  _touching.swap(_next);
  _points.clear();
}

void ContactTracker::Clear() {
  _points.clear();
  _touching.clear();
  _next.clear();
}

}  // namespace engine
