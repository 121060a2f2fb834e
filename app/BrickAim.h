#pragma once
// Finds a screen point over a visible, unbroken brick: what a player aims at when tapping.
#include <glm/vec2.hpp>
#include <optional>

namespace app {

class BrickAim {
 public:
  // A point of the real screen (pixels, top-left origin), or nothing if no brick is in view.
  static std::optional<glm::vec2> FindVisibleBrick();
};

}  // namespace app
