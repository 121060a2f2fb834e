#pragma once
// A trail's recent positions, kept as plain data for owners that draw many trails without a
// scene object each: a fixed ring of timed points (no allocation), and the look its ribbon
// takes. TrailBatch turns one into a camera-facing ribbon.
#include <glm/vec3.hpp>

#include "engine/render/Color.h"
#include "engine/render/TimedPointRing.h"

namespace engine {

struct TrailStyle {
  float time = 0.5f;  // seconds a point lives; 0 shows nothing
  float startWidth = 0.2f;
  float endWidth = 0.f;
  Color startColor = Colors::White;
  Color endColor{1.f, 1.f, 1.f, 0.f};
  Color tint = Colors::White;  // multiplies both ends
  float minVertexDistance = 0.05f;
};

class TrailPath {
 public:
  using Point = TimedPoint;
  // Enough for a short trail at high frame rates; the oldest point gives way when full.
  static constexpr int kCapacity = 32;

  void Clear() { _ring.Clear(); }
  // Records here at game time now and drops the points older than the style's time.
  void Sample(const glm::vec3& here, float now, const TrailStyle& style);
  int count() const { return _ring.count(); }
  // Points from oldest (0) to newest.
  const Point& point(int i) const { return _ring.point(i); }

 private:
  TimedPointRing<kCapacity> _ring;
};

}  // namespace engine
