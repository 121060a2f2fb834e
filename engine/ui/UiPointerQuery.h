#pragma once
// Which widget a finger at a screen point touches (the interface's hit test). The topmost
// wins: canvases of higher sortingOrder first, then within a canvas the last drawn. Only active
// raycast targets count (images and labels with raycastTarget, sliders, toggles); a CanvasGroup
// with blocksRaycasts off lets the point through its subtree. Works headless: it reads the
// layout, never the picture.
#include <glm/vec2.hpp>

namespace engine {

class GameObject;
class Selectable;

class UiPointerQuery {
 public:
  // The object of the topmost raycast target under the point (screen pixels), or null.
  static GameObject* Raycast(glm::vec2 screenPoint);
  static bool IsPointerOverUI(glm::vec2 screenPoint) { return Raycast(screenPoint) != nullptr; }
  // Where a press at the point goes: the nearest enabled selectable at or above the topmost
  // target (interactable or not: a disabled button still swallows the press), or null.
  static Selectable* SelectableAt(glm::vec2 screenPoint);

  // Makes IsPointerOverUI the input's over-interface hook (done while a canvas is enabled).
  static void Install();
  static void Uninstall();
};

}  // namespace engine
