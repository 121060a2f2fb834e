#pragma once
// A perspective camera looking along its object's forward (+z) axis, with the screen's aspect.
// Screen points are pixels with the origin at the top-left corner (as Input gives them);
// viewport points are screen points divided by the screen size (also top-left origin).
// All of it is plain math and works headless (taps cast rays through it).
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/math/Ray.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera : public Component {
 public:
  float fieldOfView = 60.f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;

  // The first enabled camera tagged "MainCamera", else the first enabled camera, else nullptr.
  static Camera* main();

  float aspect() const;  // Screen width / height
  glm::mat4 viewMatrix() const;
  glm::mat4 projectionMatrix() const;  // with the screen's aspect
  glm::mat4 projectionMatrix(float aspect) const;

  // From the near plane through the screen point, direction normalised.
  Ray ScreenPointToRay(glm::vec2 screenPoint) const;
  Ray ViewportPointToRay(glm::vec2 viewportPoint) const;
  // x, y in screen pixels; z = distance in front of the camera along its forward axis
  // (negative behind it).
  glm::vec3 WorldToScreenPoint(glm::vec3 worldPoint) const;
  glm::vec3 WorldToViewportPoint(glm::vec3 worldPoint) const;
  // The inverse: z is the distance in front of the camera.
  glm::vec3 ScreenToWorldPoint(glm::vec3 screenPoint) const;

  void OnEnable() override;
  void OnDisable() override;
  ~Camera() override;
};

}  // namespace engine
