#pragma once
// Where an object stands in some frame (the world, or a body's): position, rotation and
// lossy scale, and how a child's local placement composes onto its parent's. Used to
// place a body's parts without a world matrix per part.
#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

struct Placement {
  glm::vec3 position{0.f};
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  glm::vec3 scale{1.f};

  bool operator==(const Placement& other) const {
    return position == other.position && rotation == other.rotation && scale == other.scale;
  }
  // The placement of a child with these local values under this one.
  Placement Then(const glm::vec3& localPosition, const glm::quat& localRotation, const glm::vec3& localScale) const {
    return {position + rotation * (scale * localPosition), rotation * localRotation, scale * localScale};
  }
};

// Scales read from turning matrices wobble in the last bits; only a real change counts.
inline bool NearlyEqual(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-5f) {
  const glm::vec3 d = glm::abs(a - b);
  const float size = std::max({std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)});
  return std::max({d.x, d.y, d.z}) <= tolerance * (1.f + size);
}

}  // namespace engine
