#pragma once
// A collider's primitive as it stands in the world: an oriented box or a sphere.
// It answers the exact ray and overlap tests of the queries; Bullet only finds the
// candidates, so hits are exact and cost no allocation.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

struct WorldShape {
  enum class Kind { Box, Sphere };

  Kind kind = Kind::Box;
  glm::vec3 center{0.f};
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  glm::vec3 halfExtents{0.5f};  // boxes
  float radius = 0.5f;          // spheres

  // First point of the surface along a unit direction within maxDistance: its distance and
  // outward normal. A ray that starts inside the shape does not hit it.
  bool Raycast(const glm::vec3& origin, const glm::vec3& unitDirection, float maxDistance, float& distance,
               glm::vec3& normal) const;
  // The axis-aligned box around the shape.
  void Bounds(glm::vec3& low, glm::vec3& high) const;
  // True when the sphere touches or overlaps the shape.
  bool OverlapsSphere(const glm::vec3& sphereCenter, float sphereRadius) const;
};

}  // namespace engine
