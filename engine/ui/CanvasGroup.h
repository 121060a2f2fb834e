#pragma once
// Opacity and input for a whole subtree: alpha multiplies everything drawn below it,
// interactable = false makes every selectable below it ignore presses, and blocksRaycasts =
// false lets the hit test pass through the subtree (it is then not "over the interface").
#include "engine/tween/Tween.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class CanvasGroup : public UiBehaviour {
 public:
  CanvasGroup() : UiBehaviour(UiPart::Group) {}

  float alpha = 1.f;
  bool interactable = true;
  bool blocksRaycasts = true;

  // alpha to `to` over duration seconds, in unscaled time. Owned by this object.
  Tween DOFade(float to, float duration);
};

}  // namespace engine
