#pragma once
// Where one interface node sits on the screen: its local space (origin at its pivot, y up,
// in canvas units, like the layout values) mapped to screen pixels (origin top-left, y down)
// by a scale and an offset, and its rectangle in that local space. A child's placement follows
// from its parent's and its own layout values, so a walk down a canvas costs a few operations
// per node.
#include <glm/vec2.hpp>

#include "engine/ui/RectLayout.h"
#include "engine/ui/ScreenRect.h"

namespace engine {

struct UiPlacement {
  glm::vec2 origin{0.f};  // screen pixel of the local origin
  glm::vec2 scale{1.f};   // screen pixels per local unit, on each axis
  glm::vec2 rectMin{0.f};
  glm::vec2 rectSize{0.f};

  glm::vec2 ToScreen(glm::vec2 local) const { return {origin.x + scale.x * local.x, origin.y - scale.y * local.y}; }
  glm::vec2 ToLocal(glm::vec2 screen) const;
  ScreenRect screenRect() const;
  // Pixels per canvas unit for lengths such as corner radii and font sizes.
  float pixelScale() const;

  // The whole screen of width x height pixels as a canvas of scaleFactor pixels per unit,
  // origin at the screen's centre.
  static UiPlacement Screen(glm::vec2 screenSize, float scaleFactor);
  static UiPlacement Child(const UiPlacement& parent, const RectLayout& layout);
};

}  // namespace engine
