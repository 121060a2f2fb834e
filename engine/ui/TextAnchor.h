#pragma once
// Where content sits inside a rectangle: text in its label, children in a layout group.
#include <glm/vec2.hpp>

namespace engine {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// The anchor as fractions of the rectangle from its top-left corner: x 0 left .. 1 right,
// y 0 top .. 1 bottom.
inline glm::vec2 AnchorFraction(TextAnchor anchor) {
  const int i = static_cast<int>(anchor);
  return {(i % 3) * 0.5f, (i / 3) * 0.5f};
}

}  // namespace engine
