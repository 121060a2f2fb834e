/*
 * Keeps the list of enabled cameras and converts between world, viewport and screen points. The
 * conversions all rest on viewMatrix and projectionMatrix: points go forward through their
 * product, and rays come back through its inverse. Screen versions only scale the viewport
 * versions by the current Screen size, so results change when the window is resized.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Enabled cameras in the order they were enabled (kept: "the first camera" must be stable).
std::vector<Camera*>& EnabledCameras() {
  // The list holds plain pointers and owns nothing; a camera must take itself out before it dies.
  // Being a local static, it exists from the first use, whatever the order of static
  // initialisation.
  static std::vector<Camera*> cameras;
  return cameras;
}

void Forget(Camera* camera) {
  auto& cameras = EnabledCameras();
  cameras.erase(std::remove(cameras.begin(), cameras.end(), camera), cameras.end());
}

glm::vec2 ScreenSize() { return {float(Screen::width()), float(Screen::height())}; }

}  // namespace

Camera* Camera::main() {
  const auto& cameras = EnabledCameras();
  for (Camera* c : cameras)
    if (c->gameObject().tag() == "MainCamera") return c;
  return cameras.empty() ? nullptr : cameras.front();
}

void Camera::OnEnable() {
  // Removing first keeps a camera from being listed twice; one enabled again goes to the end of
  // the order.
  Forget(this);
  EnabledCameras().push_back(this);
}
void Camera::OnDisable() { Forget(this); }
// Covers a camera destroyed while still listed, which would leave main() a dangling pointer.
// Forgetting an unlisted camera does nothing.
Camera::~Camera() { Forget(this); }

float Camera::aspect() const {
  const glm::vec2 size = ScreenSize();
  return size.x / size.y;
}

glm::mat4 Camera::viewMatrix() const {
  // The inverse of the camera's placement without its scale: view space is the camera's
  // own left-handed frame (x right, y up, z forward).
  const Transform& t = transform();
  // The object is rotated first, then moved. Leaving scale out keeps view z a true world distance,
  // which WorldToViewportPoint returns.
  const glm::mat4 placement = glm::translate(glm::mat4(1.f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::inverse(placement);
}

glm::mat4 Camera::projectionMatrix() const { return projectionMatrix(aspect()); }

// The planes and angle are forced into a usable range: near stays above zero and far beyond near,
// so the depth terms never divide by zero. With near 0.3 and far 0.1, far becomes 0.3003. LH_NO
// matches the left-handed view space and OpenGL's clip depth of -1 to 1.
glm::mat4 Camera::projectionMatrix(float aspectRatio) const {
  const float nearPlane = std::max(1e-4f, nearClipPlane);
  const float farPlane = std::max(nearPlane * 1.001f, farClipPlane);
  const float fov = std::clamp(fieldOfView, 1e-2f, 179.f);
  return glm::perspectiveLH_NO(glm::radians(fov), aspectRatio > 0.f ? aspectRatio : 1.f, nearPlane, farPlane);
}

Ray Camera::ViewportPointToRay(glm::vec2 viewportPoint) const {
  const glm::mat4 inverse = glm::inverse(projectionMatrix() * viewMatrix());
  // Viewport y runs down and clip y runs up, hence the flip: the top-left corner (0, 0) becomes
  // (-1, 1).
  const glm::vec2 ndc(viewportPoint.x * 2.f - 1.f, 1.f - viewportPoint.y * 2.f);
  glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.f, 1.f);
  glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.f, 1.f);
  // Unprojected points are homogeneous and become positions only after the division by w.
  nearPoint /= nearPoint.w;
  farPoint /= farPoint.w;
  return Ray{glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPoint) const { return ViewportPointToRay(screenPoint / ScreenSize()); }

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 worldPoint) const {
  const glm::vec4 view = viewMatrix() * glm::vec4(worldPoint, 1.f);
  const glm::vec4 clip = projectionMatrix() * view;
  // For a point in the camera's own plane w is zero; the tiny value keeps the division finite.
  const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  const glm::vec2 ndc = glm::vec2(clip) / w;
  return {(ndc.x + 1.f) * 0.5f, (1.f - ndc.y) * 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 worldPoint) const {
  const glm::vec3 v = WorldToViewportPoint(worldPoint);
  return {v.x * ScreenSize().x, v.y * ScreenSize().y, v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screenPoint) const {
  // Along the ray through the point, to the plane at distance z in front of the camera.
  const Ray ray = ScreenPointToRay(glm::vec2(screenPoint));
  const glm::vec3 forward = transform().forward();
  const glm::vec3 eye = transform().position();
  const float along = glm::dot(ray.direction, forward);
  // The ray starts on the near plane, not at the eye, so that part of the distance is taken off.
  // At the screen's centre with near 0.3 and z = 10, along is 1 and t is 9.7. Towards the edges
  // along shrinks and t grows, so the points stay on one flat plane.
  const float t = (screenPoint.z - glm::dot(ray.origin - eye, forward)) / (std::abs(along) > 1e-6f ? along : 1e-6f);
  return ray.GetPoint(t);
}

}  // namespace engine
