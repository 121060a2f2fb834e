#include "engine/render/TrailPath.h"

#include <glm/geometric.hpp>

namespace engine {

void TrailPath::Sample(const glm::vec3& here, float now, const TrailStyle& style) {
  while (_count > 0 && (now - point(0).time > style.time || now < point(0).time)) {
    _first = (_first + 1) % kCapacity;
    --_count;
  }
  if (style.time <= 0.f) return;
  if (_count >= 2) {
    // The newest point follows the owner; a new one is kept once it is far enough from the last kept.
    Point& head = _points[(_first + _count - 1) % kCapacity];
    if (glm::distance(point(_count - 2).position, head.position) < style.minVertexDistance) {
      head = {here, now};
      return;
    }
  }
  if (_count == kCapacity) {
    _first = (_first + 1) % kCapacity;
    --_count;
  }
  _points[(_first + _count) % kCapacity] = {here, now};
  ++_count;
}

}  // namespace engine
