#include "engine/ui/UiPlacement.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

namespace engine {

glm::vec2 UiPlacement::ToLocal(glm::vec2 screen) const {
  return {scale.x != 0.f ? (screen.x - origin.x) / scale.x : 0.f,
          scale.y != 0.f ? (origin.y - screen.y) / scale.y : 0.f};
}

ScreenRect UiPlacement::screenRect() const {
  const glm::vec2 a = ToScreen(rectMin), b = ToScreen(rectMin + rectSize);
  const glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

float UiPlacement::pixelScale() const { return std::min(std::fabs(scale.x), std::fabs(scale.y)); }

UiPlacement UiPlacement::Screen(glm::vec2 screenSize, float scaleFactor) {
  const float s = scaleFactor > 0.f ? scaleFactor : 1.f;
  const glm::vec2 size = screenSize / s;
  return {screenSize * 0.5f, glm::vec2(s), -size * 0.5f, size};
}

// The anchors pick two points of the parent's rectangle; sizeDelta is the size beyond the span
// between them, and anchoredPosition moves the pivot from the point the pivot picks in that span.
UiPlacement UiPlacement::Child(const UiPlacement& parent, const RectLayout& layout) {
  const glm::vec2 anchorLo = parent.rectMin + parent.rectSize * layout.anchorMin;
  const glm::vec2 anchorHi = parent.rectMin + parent.rectSize * layout.anchorMax;
  const glm::vec2 size = anchorHi - anchorLo + layout.sizeDelta;
  const glm::vec2 pivotAt = anchorLo + (anchorHi - anchorLo) * layout.pivot + layout.anchoredPosition + layout.offset;
  UiPlacement child;
  child.origin = parent.ToScreen(pivotAt);
  child.scale = parent.scale * layout.scale;
  child.rectSize = glm::max(size, glm::vec2(0.f));
  child.rectMin = -layout.pivot * child.rectSize;
  return child;
}

}  // namespace engine
