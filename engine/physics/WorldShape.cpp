/*
 * Answers ray, bounds and overlap questions for one box or sphere with plain arithmetic. Box tests
 * first rotate the query into the box's frame, where the faces line up with the axes. The raycasts
 * write distance and normal only on a hit, and need a unit direction for the distance to be in
 * world units.
 */
#include "engine/physics/WorldShape.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

// Slab test in the box's own frame.
bool RaycastBox(const WorldShape& box, const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                float& distance, glm::vec3& normal) {
  // Rotation keeps lengths, so distances found in the local frame hold in the world as well.
  const glm::quat toLocal = glm::conjugate(box.rotation);
  const glm::vec3 o = toLocal * (origin - box.center);
  const glm::vec3 d = toLocal * direction;
  const glm::vec3& h = box.halfExtents;
  float enter = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  int enterAxis = -1;
  float enterSign = 0.f;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < -h[i] || o[i] > h[i]) return false;  // parallel and outside this slab
      continue;
    }
    const float inv = 1.f / d[i];
    // With h = 1, o = -3 and d = 1, the ray enters this slab at 2 and leaves it at 4.
    float near = (-h[i] - o[i]) * inv;
    float far = (h[i] - o[i]) * inv;
    float sign = -1.f;  // entering through the -i face when moving along +i
    if (near > far) {
      std::swap(near, far);
      sign = 1.f;
    }
    if (near > enter) {
      enter = near;
      enterAxis = i;
      enterSign = sign;
    }
    if (far < exit) exit = far;
    // The ray left one slab before entering another, so it is never inside all three at once.
    if (enter > exit) return false;
  }
  // A negative entry also covers a box wholly behind the origin. An origin on a face, heading
  // inwards, hits at 0.
  if (enterAxis < 0 || enter < 0.f || enter > maxDistance) return false;  // inside, or beyond reach
  glm::vec3 local(0.f);
  local[enterAxis] = enterSign;
  distance = enter;
  normal = box.rotation * local;
  return true;
}

// Solves t² + 2bt + c = 0 for the nearer root. Heading straight at a centre 5 away with radius 1
// gives b = -5, c = 24, a discriminant of 1 and t = 4.
bool RaycastSphere(const WorldShape& sphere, const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                   float& distance, glm::vec3& normal) {
  const glm::vec3 m = origin - sphere.center;
  const float b = glm::dot(m, direction);
  const float c = glm::dot(m, m) - sphere.radius * sphere.radius;
  if (c < 0.f) return false;  // starts inside
  if (b > 0.f) return false;  // outside and pointing away
  const float discriminant = b * b - c;
  if (discriminant < 0.f) return false;
  const float t = -b - std::sqrt(discriminant);
  if (t < 0.f || t > maxDistance) return false;
  distance = t;
  const glm::vec3 offset = origin + direction * t - sphere.center;
  const float length = glm::length(offset);
  // A sphere of zero radius gives no offset to normalise, so the normal faces back along the ray.
  normal = length > 0.f ? offset / length : -direction;
  return true;
}

}  // namespace

bool WorldShape::Raycast(const glm::vec3& origin, const glm::vec3& unitDirection, float maxDistance, float& distance,
                         glm::vec3& normal) const {
  if (kind == Kind::Box) return RaycastBox(*this, origin, unitDirection, maxDistance, distance, normal);
  return RaycastSphere(*this, origin, unitDirection, maxDistance, distance, normal);
}

void WorldShape::Bounds(glm::vec3& low, glm::vec3& high) const {
  glm::vec3 reach(radius);
  if (kind == Kind::Box) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    // Each rotated axis adds its absolute share to the reach. A box with half extents of 1 turned
    // 45° about z reaches about 1.41 along x and y.
    reach = glm::abs(axes[0]) * halfExtents.x + glm::abs(axes[1]) * halfExtents.y + glm::abs(axes[2]) * halfExtents.z;
  }
  low = center - reach;
  high = center + reach;
}

bool WorldShape::OverlapsSphere(const glm::vec3& sphereCenter, float sphereRadius) const {
  if (kind == Kind::Sphere) {
    const float reach = radius + sphereRadius;
    const glm::vec3 offset = sphereCenter - center;
    return glm::dot(offset, offset) <= reach * reach;
  }
  const glm::vec3 local = glm::conjugate(rotation) * (sphereCenter - center);
  // The clamp gives the box point nearest the sphere's centre. A centre inside the box is its own
  // nearest point, so the offset is zero and the test passes.
  const glm::vec3 closest = glm::clamp(local, -halfExtents, halfExtents);
  const glm::vec3 offset = local - closest;
  return glm::dot(offset, offset) <= sphereRadius * sphereRadius;
}

}  // namespace engine
