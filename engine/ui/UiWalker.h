#pragma once
// The walk down a canvas shared by the painter and the hit test: each node's placement from
// its parent's, with the opacity and input rules of the groups and animations above it.
// Objects without a RectTransform below a canvas count as stretched over their parent (moved
// and scaled by their Transform), so plain holder objects do not break the layout.
#include <glm/vec2.hpp>

#include "engine/ui/UiPlacement.h"

namespace engine {

class Canvas;
class GameObject;
class RectTransform;

struct UiNodeState {
  UiPlacement place;
  float alpha = 1.f;
  bool blocksRaycasts = true;
};

class UiWalker {
 public:
  // The state at a root canvas's object, on a screen of that size.
  static UiNodeState Root(const Canvas& canvas, const GameObject& object, glm::vec2 screenSize);
  // The state of a child below parent; false (out untouched) when the child is hidden.
  static bool Enter(const GameObject& child, const UiNodeState& parent, UiNodeState& out, RectTransform*& node);

  static RectLayout LayoutOf(const GameObject& object, const RectTransform* node);
  // The placement of any object, from the chain up to its root canvas (or, with none, the
  // screen at the reference scale).
  static UiPlacement PlacementOf(const GameObject& object);
};

}  // namespace engine
