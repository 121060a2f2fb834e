#pragma once
// What a widget gets when the canvas painter asks it to draw itself.
#include "engine/render/Color.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/UiPlacement.h"

namespace engine {

class OverlayCanvas;

struct UiPaintContext {
  OverlayCanvas& canvas;
  const UiPlacement& place;  // the widget's placement (local space, rect)
  ScreenRect rect;           // its rectangle in screen pixels
  float alpha;               // opacity from its groups and animations
  Color tint;                // its selectable's state colour (pressed, disabled), for its own graphic
  float time;                // real seconds, for looks that move on their own
  float screenHeight;        // pixels, for models (which count y from the bottom)
};

}  // namespace engine
