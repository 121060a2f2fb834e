#pragma once
// The layout values of one interface node (see RectTransform), with the visual offset and
// scale that its Transform and animations add.
#include <glm/vec2.hpp>

namespace engine {

struct RectLayout {
  glm::vec2 anchorMin{0.5f}, anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 sizeDelta{0.f};
  glm::vec2 anchoredPosition{0.f};
  // Extra movement and scale from the node's Transform and its animations (visual only).
  glm::vec2 offset{0.f};
  glm::vec2 scale{1.f};
};

}  // namespace engine
