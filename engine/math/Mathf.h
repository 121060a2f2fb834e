#pragma once
// Small math helpers on top of GLM, with the game engine's conventions:
// left-handed world (x right, y up, z forward), Euler angles in degrees applied Z, then X, then Y.
#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

namespace Mathf {
inline constexpr float Pi = 3.14159265358979f;
inline constexpr float Deg2Rad = Pi / 180.f;
inline constexpr float Rad2Deg = 180.f / Pi;

inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
inline bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
// Remainder that is never negative, for wrapping positions along loops.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.f, length); }
}  // namespace Mathf

// Rotation from Euler angles in degrees (Z first, then X, then Y).
glm::quat Euler(const glm::vec3& degrees);
// Euler angles in degrees, each in [0, 360).
glm::vec3 EulerAngles(const glm::quat& rotation);
// Rotation that looks along forward with the given up (left-handed: +z forward).
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));
// Turns from towards to by at most maxDegrees.
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
float AngleBetween(const glm::quat& a, const glm::quat& b);
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance);

}  // namespace engine
