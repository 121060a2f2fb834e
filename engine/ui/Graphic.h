#pragma once
// Base of the widgets that draw something in their rectangle (images, texts, models): a colour
// and whether the widget takes part in the interface hit test (raycastTarget).
#include "engine/render/Color.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiPaintContext.h"

namespace engine {

class Graphic : public UiBehaviour {
 public:
  Color color = Colors::White;
  bool raycastTarget = true;

  // Called by the canvas painter (window mode only) in hierarchy order.
  virtual void Paint(const UiPaintContext& context) = 0;
  // True when the objects below belong to this graphic (a model): the walks skip them.
  virtual bool OwnsChildren() const { return false; }

  // The colour's opacity to `to` over duration seconds (unscaled time: interface fades run
  // while the game is frozen unless SetUpdate(false) is chained). Owned by this object.
  Tween DOFade(float to, float duration);

 protected:
  Graphic() : UiBehaviour(UiPart::Graphic) {}
};

}  // namespace engine
