#pragma once
// How an interface animation moves a widget at one moment: an offset (canvas units, y up),
// a scale about its pivot and an opacity, all on top of its layout. Visual only.
#include <glm/vec2.hpp>

namespace engine {

struct UiPose {
  glm::vec2 offset{0.f};
  glm::vec2 scale{1.f};
  float alpha = 1.f;
};

}  // namespace engine
