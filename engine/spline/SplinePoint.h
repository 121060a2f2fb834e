#pragma once
// One control point of a cubic Bézier path: where the curve passes, and the two handles
// that shape the curve on either side of it (absolute positions in the path's space).
// The normal is the point's "up", blended along the curve; it defaults to world up.
#include <glm/glm.hpp>

namespace engine {

// Handle length, as a fraction of the radius, that makes a quarter-turn Bézier segment
// follow a circle (4/3 · tan(π/8) ≈ 0.5523).
inline constexpr float kCircleHandleRatio = 0.5523f;

struct SplinePoint {
  glm::vec3 position{0.f};
  glm::vec3 tangentIn{0.f};   // handle on the side of the previous point
  glm::vec3 tangentOut{0.f};  // handle on the side of the next point
  glm::vec3 normal{0.f, 1.f, 0.f};
};

}  // namespace engine
