#pragma once
// A rectangle in screen pixels, origin at the top-left corner, y down (as Input and the
// overlay use them).
#include <glm/vec2.hpp>

namespace engine {

struct ScreenRect {
  float x = 0.f, y = 0.f;  // top-left corner
  float width = 0.f, height = 0.f;

  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  glm::vec2 size() const { return {width, height}; }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges included on the top-left, excluded on the bottom-right, so neighbours never share a point.
  bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
};

}  // namespace engine
