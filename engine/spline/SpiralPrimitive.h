#pragma once
// Builds a helix as control points: four points per turn around the vertical axis, starting
// on the forward axis and climbing `stretch` per turn, with circle-like handles so each
// quarter turn is round and the climb is even. Offset and rotation place the whole helix.
#include <vector>

#include <glm/glm.hpp>

#include "engine/spline/SplinePath.h"
#include "engine/spline/SplinePoint.h"

namespace engine {

class SplineComputer;

class SpiralPrimitive {
 public:
  int iterations = 1;  // turns; the helix has iterations × 4 + 1 points (a lone point for 0)
  // Radii are measured across the coil, so a point sits at radius × 0.5 from the axis.
  // The radius runs linearly from start to end along the helix.
  float startRadius = 1.f;
  float endRadius = 1.f;
  float stretch = 1.f;    // height gained per turn
  bool clockwise = true;  // turning sense seen from above (+y looking down)
  glm::vec3 offset{0.f};
  glm::vec3 rotation{0.f};  // Euler degrees, applied about the origin before the offset

  static constexpr int kMaxIterations = 1000;

  std::vector<SplinePoint> CreatePoints() const;
  SplinePath CreatePath() const;
  // Replaces the computer's points (in its own space) with the helix; it is open.
  void ApplyTo(SplineComputer& computer) const;
};

}  // namespace engine
