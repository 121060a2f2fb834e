#pragma once
// The root of an interface: everything below its object is drawn over the game and hit-tested
// by the interface, in hierarchy order (a later sibling draws over an earlier one). Canvases
// draw in ascending sortingOrder (equal orders: the one enabled first draws first).
//
// It scales the layout from the 540 x 960 reference screen to the real one. The default,
// Expand, picks the scale at which the whole reference screen fits, and the canvas grows along
// the other axis: on a taller phone (1080 x 2340 is scale 2, a 540 x 1170 canvas) every
// reference layout stays inside the screen and the anchors spread the edges apart.
// A Canvas below another Canvas is laid out like any RectTransform of the outer one.
#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/UiPlacement.h"

namespace engine {

class Canvas final : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  int sortingOrder = 0;
  ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
  glm::vec2 referenceResolution{540.f, 960.f};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
  float matchWidthOrHeight = 0.f;  // MatchWidthOrHeight: 0 = width, 1 = height, between: blended
  float constantScaleFactor = 1.f;

  // Screen pixels per canvas unit on a screen of that size (the current Screen by default).
  float ScaleFactorFor(glm::vec2 screenSize) const;
  float scaleFactor() const;
  // The canvas size in canvas units.
  glm::vec2 size() const;
  UiPlacement RootPlacement(glm::vec2 screenSize) const;
  bool isRootCanvas() const;

  void OnEnable() override;
  void OnDisable() override;
  ~Canvas() override;

 private:
  friend class UiRegistry;
  bool _registered = false;
};

}  // namespace engine
