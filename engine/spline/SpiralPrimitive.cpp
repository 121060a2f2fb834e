#include "engine/spline/SpiralPrimitive.h"

#include <string>

#include "engine/math/Mathf.h"
#include "engine/platform/Log.h"
#include "engine/spline/SplineComputer.h"

namespace engine {
namespace {
constexpr float kQuarterSin[4] = {0.f, 1.f, 0.f, -1.f};
constexpr float kQuarterCos[4] = {1.f, 0.f, -1.f, 0.f};
}  // namespace

std::vector<SplinePoint> SpiralPrimitive::CreatePoints() const {
  int turns = iterations;
  if (turns < 0) {
    Log::Warning("SpiralPrimitive: negative turn count " + std::to_string(turns) + ", using 0");
    turns = 0;
  }
  if (turns > kMaxIterations) {
    // A corrupt turn count must not ask for millions of points.
    Log::Warning("SpiralPrimitive: turn count " + std::to_string(turns) + " too large, using " +
                 std::to_string(kMaxIterations));
    turns = kMaxIterations;
  }
  const int count = turns * 4 + 1;
  const glm::quat placement = Euler(rotation);
  const float sense = clockwise ? 1.f : -1.f;
  // A linear climb over a quarter turn needs each handle a third of the rise away.
  const float handleRise = stretch / 4.f / 3.f;
  std::vector<SplinePoint> points(static_cast<size_t>(count));
  for (int k = 0; k < count; ++k) {
    const float along = turns > 0 ? static_cast<float>(k) / static_cast<float>(count - 1) : 0.f;
    const float radius = (startRadius + (endRadius - startRadius) * along) * 0.5f;
    // Quarter turns about +y; in this left-handed world a positive turn from +z goes to +x,
    // which is clockwise seen from above. Exact quarter values keep the points on the axes.
    const int quarter = ((clockwise ? k : -k) % 4 + 4) % 4;
    const glm::vec3 radial(kQuarterSin[quarter], 0.f, kQuarterCos[quarter]);
    const glm::vec3 alongTurn = sense * glm::vec3(kQuarterCos[quarter], 0.f, -kQuarterSin[quarter]);
    const glm::vec3 position = radial * radius + glm::vec3(0.f, k * stretch / 4.f, 0.f);
    const glm::vec3 handle = alongTurn * (radius * kCircleHandleRatio) + glm::vec3(0.f, handleRise, 0.f);
    SplinePoint& p = points[static_cast<size_t>(k)];
    p.position = placement * position + offset;
    p.tangentIn = placement * (position - handle) + offset;
    p.tangentOut = placement * (position + handle) + offset;
    p.normal = placement * glm::vec3(0.f, 1.f, 0.f);
  }
  return points;
}

SplinePath SpiralPrimitive::CreatePath() const { return SplinePath(CreatePoints(), false); }

void SpiralPrimitive::ApplyTo(SplineComputer& computer) const {
  computer.SetPoints(CreatePoints());
  computer.SetClosed(false);
}

}  // namespace engine
