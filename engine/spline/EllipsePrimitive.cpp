#include "engine/spline/EllipsePrimitive.h"

#include "engine/math/Mathf.h"
#include "engine/spline/SplineComputer.h"

namespace engine {
namespace {
constexpr float kQuarterSin[4] = {0.f, 1.f, 0.f, -1.f};
constexpr float kQuarterCos[4] = {1.f, 0.f, -1.f, 0.f};
}  // namespace

std::vector<SplinePoint> EllipsePrimitive::CreatePoints() const {
  const glm::quat placement = Euler(rotation);
  std::vector<SplinePoint> points(kPointCount);
  for (int k = 0; k < kPointCount; ++k) {
    // The fifth point repeats the first, so the closing quarter is an ordinary segment.
    const int quarter = k % 4;
    const float sin = kQuarterSin[quarter];
    const float cos = kQuarterCos[quarter];
    const glm::vec3 position(-sin * xRadius, cos * yRadius, 0.f);
    const glm::vec3 handle = glm::vec3(-cos * xRadius, -sin * yRadius, 0.f) * kCircleHandleRatio;
    SplinePoint& p = points[static_cast<size_t>(k)];
    p.position = placement * position + offset;
    p.tangentIn = placement * (position - handle) + offset;
    p.tangentOut = placement * (position + handle) + offset;
    // The face seen from the front: flat rings get world up.
    p.normal = placement * glm::vec3(0.f, 0.f, -1.f);
  }
  return points;
}

SplinePath EllipsePrimitive::CreatePath() const { return SplinePath(CreatePoints(), true); }

void EllipsePrimitive::ApplyTo(SplineComputer& computer) const {
  computer.SetPoints(CreatePoints());
  computer.SetClosed(true);
}

}  // namespace engine
