/*
 * Keeps a number within two bounds and draws it as a track, a fill and a knob. Pointer input
 * becomes a fraction of the track's width, then a value that passes through SetValue, where it is
 * cleaned, compared and announced. Painting goes the other way, from the stored value back to a
 * fraction.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/render/OverlayCanvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::Clean(float v) const {
  // The bounds may be given in reverse, and std::clamp needs them in order.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (!std::isfinite(v)) v = lo;
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
  v = Clean(v);
  // With wholeNumbers, a drag that still rounds to the same number stops here and stays silent.
  if (v == _value) return;
  _value = v;
  onValueChanged.Invoke(_value);
}

void Slider::SetValueWithoutNotify(float v) { _value = Clean(v); }

float Slider::normalizedValue() const {
  // Reversed bounds work as well: from 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25.
  return maxValue == minValue ? 0.f : std::clamp((_value - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::SetFromPointer(glm::vec2 p) {
  const RectTransform* node = rectTransform();
  if (!node) return;
  const ScreenRect r = node->worldRect();
  if (r.width <= 0.f) return;
  SetValue(minValue + (maxValue - minValue) * std::clamp((p.x - r.x) / r.width, 0.f, 1.f));
}

void Slider::OnPointerDown(glm::vec2 p) {
  if (!tapToggles) SetFromPointer(p);
}

void Slider::OnPointerDrag(glm::vec2 p) {
  // Checked again because the widget can be disabled while the finger is still down.
  if (!tapToggles && IsInteractable()) SetFromPointer(p);
}

void Slider::OnClick(glm::vec2) {
  if (tapToggles) SetValue(normalizedValue() >= 0.5f ? minValue : maxValue);
}

void Slider::Paint(const UiPaintContext& ctx) {
  const ScreenRect& r = ctx.rect;
  if (r.width <= 0.f || r.height <= 0.f) return;
  const Color tint = StateColor();
  auto faded = [&](Color c) {
    c *= tint;
    c.a *= ctx.alpha;
    return c;
  };
  const float radius = r.height * 0.5f;
  const float t = normalizedValue();
  // A height of 50 leaves a gap of 8, so the knob is 42 and the inset 4.
  const float knob = r.height - std::max(4.f, r.height * 0.16f);
  const float inset = (r.height - knob) * 0.5f;
  OverlayCanvas& canvas = ctx.canvas;
  OverlayCanvas::RectStyle soft;
  soft.softness = 3.f * ctx.place.pixelScale();
  canvas.Rect(r.min() + glm::vec2(0.f, 2.f), r.size(), faded({0.f, 0.f, 0.1f, 0.25f}), radius, soft);
  canvas.Rect(r.min(), r.size(), faded(trackColor), radius);
  const float knobX = r.x + inset + (r.width - 2.f * inset - knob) * t;
  // The fill ends one inset past the knob: at 0 it is exactly as wide as the track is high, at 1
  // it covers the whole track.
  canvas.Rect(r.min(), {knobX + knob + inset - r.x, r.height}, faded(fillColor), radius);
  canvas.Rect({knobX, r.y + inset + 1.5f}, {knob, knob}, faded({0.f, 0.f, 0.1f, 0.3f}), knob * 0.5f, soft);
  canvas.Rect({knobX, r.y + inset}, {knob, knob}, faded(handleColor), knob * 0.5f);
}

}  // namespace engine
