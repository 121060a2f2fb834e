#pragma once
// The recent positions of a trail: a fixed ring of timed points (no allocation) where the
// oldest point gives way when full. Shared by the trail component and plain-data trails.
#include <array>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct TimedPoint {
  glm::vec3 position;
  float time;
};

template <int Capacity>
class TimedPointRing {
 public:
  static constexpr int kCapacity = Capacity;

  void Clear() { _first = _count = 0; }
  int count() const { return _count; }
  // Points from oldest (0) to newest.
  const TimedPoint& point(int i) const { return _points[(_first + i) % Capacity]; }

  // Drops the points older than lifetime at game time now (and any from a later time).
  void Expire(float now, float lifetime) {
    while (_count > 0 && (now - point(0).time > lifetime || now < point(0).time)) DropOldest();
  }
  // The newest point follows the owner; a new one is kept once it is minDistance from the last kept.
  void Add(const glm::vec3& here, float now, float minDistance) {
    if (_count >= 2) {
      TimedPoint& head = _points[(_first + _count - 1) % Capacity];
      if (glm::distance(point(_count - 2).position, head.position) < minDistance) {
        head = {here, now};
        return;
      }
    }
    if (_count == Capacity) DropOldest();
    _points[(_first + _count) % Capacity] = {here, now};
    ++_count;
  }

 private:
  void DropOldest() {
    _first = (_first + 1) % Capacity;
    --_count;
  }

  std::array<TimedPoint, Capacity> _points{};
  int _first = 0;
  int _count = 0;
};

}  // namespace engine
