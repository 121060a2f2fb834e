/*
 * Converts between Euler degrees and quaternions, aims rotations and takes limited steps. Nothing
 * here keeps state. RotateTowards measures its gap with AngleBetween, and both step functions
 * return the target itself once it is within reach.
 */
#include "engine/math/Mathf.h"

namespace engine {

glm::quat Euler(const glm::vec3& degrees) {
  const glm::vec3 r = degrees * Mathf::Deg2Rad;
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

glm::vec3 EulerAngles(const glm::quat& q) {
  // Inverse of Y * X * Z: read x from the rotated forward's pitch.
  const glm::mat3 m = glm::mat3_cast(q);
  const float sx = -m[2][1];
  float x, y, z;
  if (std::fabs(sx) < 0.99999f) {
    x = std::asin(Mathf::Clamp(sx, -1.f, 1.f));
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down, y and z turn about the same axis, so z is fixed at 0 and y
    // carries the whole turn.
    x = sx > 0 ? Mathf::Pi / 2 : -Mathf::Pi / 2;
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  auto wrap = [](float deg) {
    float w = std::fmod(deg, 360.f);
    if (w < 0) w += 360.f;
    // Adding 360 to a tiny negative can round to 360 itself, which must become 0 to stay in range.
    return w >= 360.f ? 0.f : w;
  };
  return {wrap(x * Mathf::Rad2Deg), wrap(y * Mathf::Rad2Deg), wrap(z * Mathf::Rad2Deg)};
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
  // Squared lengths against squared limits: the same decisions without the square roots.
  if (glm::dot(forward, forward) < 1e-12f) return glm::quat(1, 0, 0, 0);
  const glm::vec3 f = glm::normalize(forward);
  glm::vec3 r = glm::cross(up, f);
  if (glm::dot(r, r) < 1e-12f) r = glm::cross(glm::vec3(1, 0, 0), f);
  r = glm::normalize(r);
  const glm::vec3 u = glm::cross(f, r);
  glm::mat3 m;
  m[0] = r;
  m[1] = u;
  m[2] = f;
  return glm::normalize(glm::quat_cast(m));
}

float AngleBetween(const glm::quat& a, const glm::quat& b) {
  // q and -q are the same rotation, hence the absolute value; the cap keeps rounding above 1 from
  // making acos return NaN.
  const float d = std::min(std::fabs(glm::dot(a, b)), 1.f);
  return 2.f * std::acos(d) * Mathf::Rad2Deg;
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
  const float angle = AngleBetween(from, to);
  if (angle <= maxDegrees || angle < 1e-4f) return to;
  // 90 degrees apart with a limit of 30 slerps by 1/3.
  return glm::slerp(from, to, maxDegrees / angle);
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance) {
  const glm::vec3 d = target - current;
  const float len = glm::length(d);
  if (len <= maxDistance || len < 1e-9f) return target;
  return current + d / len * maxDistance;
}

}  // namespace engine
