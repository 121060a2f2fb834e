/*
 * Turns a box's local size and centre into a placed shape, and passes each edit on through
 * ShapeChanged.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetSize(const glm::vec3& size) {
  _size = size;
  ShapeChanged();
}

void BoxCollider::SetCenter(const glm::vec3& center) {
  _center = center;
  ShapeChanged();
}

WorldShape BoxCollider::ComputeShape(const glm::vec3& position, const glm::quat& rotation,
                                     const glm::vec3& scale) const {
  WorldShape shape;
  shape.kind = WorldShape::Kind::Box;
  shape.center = position + rotation * (scale * _center);
  shape.rotation = rotation;
  // Without abs, a mirroring (negative) scale would give negative half extents.
  shape.halfExtents = glm::abs(_size * scale) * 0.5f;
  return shape;
}

}  // namespace engine
