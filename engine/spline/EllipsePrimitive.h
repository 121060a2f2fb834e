#pragma once
// Builds a closed ellipse as control points: five points, the last on the first, a quarter
// turn apart with circle-like handles. Unrotated it stands in the x-y plane with point 0 on
// +y and runs counter-clockwise as seen from the front (+y, then -x, -y, +x); a rotation of
// (90, 0, 0) lays it flat with point 0 on the forward axis.
#include <vector>

#include <glm/glm.hpp>

#include "engine/spline/SplinePath.h"
#include "engine/spline/SplinePoint.h"

namespace engine {

class SplineComputer;

class EllipsePrimitive {
 public:
  float xRadius = 1.f;
  float yRadius = 1.f;
  glm::vec3 offset{0.f};
  glm::vec3 rotation{0.f};  // Euler degrees, applied about the origin before the offset

  static constexpr int kPointCount = 5;

  std::vector<SplinePoint> CreatePoints() const;
  SplinePath CreatePath() const;
  // Replaces the computer's points (in its own space) with the ellipse and closes it.
  void ApplyTo(SplineComputer& computer) const;
};

}  // namespace engine
