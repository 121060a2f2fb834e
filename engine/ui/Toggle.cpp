/*
 * Flips a stored flag on a click and draws it as a pill with a knob at one end. Clicks go through
 * SetIsOn, so they notify listeners just as a call from code does.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/render/OverlayCanvas.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
  // Setting the present state again is silent, which also ends a listener's call back with the
  // same value.
  if (on == _isOn) return;
  _isOn = on;
  onValueChanged.Invoke(_isOn);
}

void Toggle::OnClick(glm::vec2) { SetIsOn(!_isOn); }

void Toggle::Paint(const UiPaintContext& ctx) {
  const ScreenRect& r = ctx.rect;
  if (r.width <= 0.f || r.height <= 0.f) return;
  const Color tint = StateColor();
  auto faded = [&](Color c) {
    c *= tint;
    c.a *= ctx.alpha;
    return c;
  };
  OverlayCanvas& canvas = ctx.canvas;
  OverlayCanvas::RectStyle soft;
  soft.softness = 3.f * ctx.place.pixelScale();
  const float knob = r.height - std::max(4.f, r.height * 0.16f);
  const float inset = (r.height - knob) * 0.5f;
  canvas.Rect(r.min() + glm::vec2(0.f, 2.f), r.size(), faded({0.f, 0.f, 0.1f, 0.25f}), r.height * 0.5f, soft);
  canvas.Rect(r.min(), r.size(), faded(_isOn ? onColor : offColor), r.height * 0.5f);
  // For a 100 by 50 pill the knob is 42 and the inset 4, so it starts at 54 when on and at 4 when
  // off.
  const float x = _isOn ? r.x + r.width - inset - knob : r.x + inset;
  canvas.Rect({x, r.y + inset + 1.5f}, {knob, knob}, faded({0.f, 0.f, 0.1f, 0.3f}), knob * 0.5f, soft);
  canvas.Rect({x, r.y + inset}, {knob, knob}, faded(knobColor), knob * 0.5f);
}

}  // namespace engine
