#pragma once
// The rectangle of an interface object, laid out inside its parent's rectangle, as in the
// engine the game was designed for: anchors pick two points of the parent (fractions, (0, 0) =
// bottom-left, (1, 1) = top-right), sizeDelta is the size beyond the span between them, pivot
// is the point of this rectangle that anchoredPosition moves from the anchors (y up, in canvas
// units: the 540 x 960 reference screen's pixels).
//
// The hierarchy, sibling order (= draw order) and visibility are the engine Transform's and
// GameObject's: SetActive shows and hides, SetSiblingIndex reorders. The Transform's local
// position (x, y) and scale (x, y) add to the layout, so position and scale tweens move a
// widget without fighting the layout groups; its rotation is ignored (rectangles stay upright).
//
// It is also where the other interface components of its object find each other: each one
// attaches here while it is enabled, so the canvas walks read them without searching.
#include <string>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/UiPlacement.h"

namespace engine {

class Graphic;
class Selectable;
class CanvasGroup;
class UiAnimator;
class UiBehaviour;

class RectTransform final : public Component {
 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 sizeDelta{100.f, 100.f};
  glm::vec2 anchoredPosition{0.f};

  // A new child object of parent with a RectTransform (anchored at the parent's centre).
  static RectTransform& Create(GameObject& parent, std::string name);

  // Anchored at one point of the parent (e.g. (0.5, 1) = top centre), with the pivot there
  // too unless given: position is the offset from it, size the rectangle's size.
  RectTransform& Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
  RectTransform& Place(glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size);
  // Stretched over the parent, inset by offsetMin (left, bottom) and offsetMax (right, top;
  // positive grows outwards, so (-10, -10) insets by 10).
  RectTransform& Stretch(glm::vec2 offsetMin = glm::vec2(0.f), glm::vec2 offsetMax = glm::vec2(0.f));
  // Moves the anchors, keeping sizeDelta and anchoredPosition.
  RectTransform& SetAnchors(glm::vec2 min, glm::vec2 max);
  glm::vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
  glm::vec2 offsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1.f) - pivot); }
  void SetOffsets(glm::vec2 offsetMin, glm::vec2 offsetMax);

  // Size of the rectangle in canvas units (needs the parent's for stretched anchors).
  glm::vec2 size() const;
  // The rectangle in screen pixels (top-left origin), as drawn and hit-tested now.
  ScreenRect worldRect() const;
  UiPlacement placement() const;
  // The layout values with the Transform's offset and scale and the visual press and
  // animation effects folded in.
  RectLayout layout() const;

  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  // What the walks read (null when there is none, or it is disabled).
  Graphic* graphic() const { return _graphic; }
  Selectable* selectable() const { return _selectable; }
  CanvasGroup* group() const { return _group; }
  UiAnimator* animator() const { return _animator; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class UiBehaviour;
  void Attach(UiBehaviour& part);
  void Detach(UiBehaviour& part);

  Graphic* _graphic = nullptr;
  Selectable* _selectable = nullptr;
  CanvasGroup* _group = nullptr;
  UiAnimator* _animator = nullptr;
};

}  // namespace engine
