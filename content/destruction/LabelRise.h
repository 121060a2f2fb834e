#pragma once
// A look for floating labels: each time its object is switched on, its 3D text starts at its
// resting place, drifts up and fades out over the second half of the rise.
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace content {

class LabelRise : public engine::Component {
 public:
  LabelRise(float rise, float seconds) : _rise(rise), _seconds(seconds) {}

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  float _rise;
  float _seconds;
  glm::vec3 _rest{0.f};
};

}  // namespace content
