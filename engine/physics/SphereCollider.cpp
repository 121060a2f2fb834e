/*
 * Turns a local centre and radius into a world-space sphere, and reports each change through
 * ShapeChanged.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::SetRadius(float radius) {
  _radius = radius;
  ShapeChanged();
}

void SphereCollider::SetCenter(const glm::vec3& center) {
  _center = center;
  ShapeChanged();
}

WorldShape SphereCollider::ComputeShape(const glm::vec3& position, const glm::quat& rotation,
                                        const glm::vec3& scale) const {
  const glm::vec3 size = glm::abs(scale);
  WorldShape shape;
  shape.kind = WorldShape::Kind::Sphere;
  // Uses the signed scale, so a mirrored object mirrors its centre too.
  shape.center = position + rotation * (scale * _center);
  shape.rotation = rotation;
  // Radius 0.5 under scale (1, -3, 2) gives 1.5.
  shape.radius = std::fabs(_radius) * std::max({size.x, size.y, size.z});
  return shape;
}

}  // namespace engine
