/*
 * Works out an image's colour and draws it as a stack of rounded rectangles on the overlay canvas.
 * Paint takes DrawnColor, applies the context's tint and alpha, then turns the fill into a clip or
 * pie style that the layers share. Border and lip shrink the body rectangle on the way, so the
 * order of the steps decides the geometry as well as what covers what.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/OverlayCanvas.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

Color Greyed(const Color& c, float amount) {
  // For channels in 0..1 the grey lies in 0.12..0.92, so black turns dark grey and white is
  // dimmed; pure red gives 0.299 * 0.8 + 0.12 = 0.359.
  const float grey = (0.299f * c.r + 0.587f * c.g + 0.114f * c.b) * 0.8f + 0.12f;
  const float t = Mathf::Clamp01(amount);
  return {c.r + (grey - c.r) * t, c.g + (grey - c.g) * t, c.b + (grey - c.b) * t, c.a};
}

Color Scaled(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Color WithAlpha(Color c, float a) {
  c.a = a;
  return c;
}

}  // namespace

// NaN and both infinities become 0, so a bad division by the caller shows an empty bar.
void Image::SetFillAmount(float amount) { _fillAmount = std::isfinite(amount) ? Mathf::Clamp01(amount) : 0.f; }

Tween Image::DOFillAmount(float to, float duration) {
  const Ref<Image> self = RefTo(this);
  return Tweens::Fill([self] { return self ? self->_fillAmount : 0.f; },
                      [self](float v) {
                        if (Image* image = self.Get()) image->SetFillAmount(v);
                      },
                      to, duration, &gameObject());
}

Color Image::DrawnColor() const {
  Color c = sprite.color * color;
  if (_material == UiMaterial::Grey) c = Greyed(c, effectAmount);
  if (_material == UiMaterial::Shiny) c = glm::min(Scaled(c, 1.f + 0.12f * effectAmount), Color(1.f));
  return c;
}

// Layers from the back: soft shadow, glow (shiny), border, lip (raised), body, gloss.
// A filled image clips every layer alike, so the bar keeps its shape as it empties.
void Image::Paint(const UiPaintContext& ctx) {
  const ScreenRect& r = ctx.rect;
  if (r.width <= 0.f || r.height <= 0.f) return;
  OverlayCanvas& canvas = ctx.canvas;
  const float px = ctx.place.pixelScale();
  // A negative cornerRadius gives fully round ends, half the shorter side: a 200 x 40 rectangle
  // gets 20. Others are in canvas units and need the pixel scale.
  const float radius = sprite.cornerRadius < 0.f ? std::min(r.width, r.height) * 0.5f : sprite.cornerRadius * px;
  Color body = DrawnColor() * ctx.tint;
  body.a *= ctx.alpha;
  if (body.a <= 0.f) return;

  OverlayCanvas::RectStyle style;
  if (type == Type::Filled) {
    if (_fillAmount <= 0.f) return;
    const float f = _fillAmount;
    switch (fillMethod) {
      case FillMethod::Horizontal:
        // With x = 100, width 200 and f = 0.25, a Right origin shows 250..300; any other origin
        // shows 100..150.
        if (fillOrigin == FillOrigin::Right) style.clipMin.x = r.x + r.width * (1.f - f);
        else style.clipMax.x = r.x + r.width * f;
        break;
      case FillMethod::Vertical:
        // Screen y grows downwards, so a Top origin keeps the upper part by lowering clipMax, and
        // the others keep the lower part by raising clipMin.
        if (fillOrigin == FillOrigin::Top) style.clipMax.y = r.y + r.height * f;
        else style.clipMin.y = r.y + r.height * (1.f - f);
        break;
      case FillMethod::Radial360: {
        const float quarter = Mathf::Pi * 0.5f;
        style.radialFill = f;
        style.radialStart = fillOrigin == FillOrigin::Top ? 0.f
                            : fillOrigin == FillOrigin::Right ? quarter
                            : fillOrigin == FillOrigin::Bottom ? 2.f * quarter
                                                               : 3.f * quarter;
        style.clockwise = fillClockwise;
        break;
      }
    }
  }
  const glm::vec2 at = r.min(), size = r.size();
  const float opacity = body.a;

  if (sprite.shadow) {
    OverlayCanvas::RectStyle soft = style;
    soft.softness = 6.f * px;
    // The shadow sits 5 units lower than the body, so the lower clip edge moves down too;
    // otherwise a vertical fill from the top would cut it off at the body's edge.
    soft.clipMax.y += 8.f * px;
    canvas.Rect(at + glm::vec2(0.f, 5.f * px), size, {0.05f, 0.05f, 0.15f, 0.3f * opacity}, radius, soft);
  }
  if (_material == UiMaterial::Shiny && effectAmount > 0.f) {
    OverlayCanvas::RectStyle glow = style;
    glow.softness = 7.f * px;
    // Swings between 0.1 and 1, one cycle in about 1.57 seconds of ctx.time (2 pi / 4).
    const float pulse = 0.55f + 0.45f * std::sin(ctx.time * 4.f);
    canvas.Rect(at, size, {1.f, 0.95f, 0.6f, 0.75f * pulse * opacity * effectAmount}, radius, glow);
  }
  glm::vec2 bodyAt = at, bodySize = size;
  float bodyRadius = radius;
  if (sprite.borderWidth > 0.f && sprite.borderColor.a > 0.f) {
    const float b = std::min(sprite.borderWidth * px, std::min(size.x, size.y) * 0.5f);
    // The border follows the image's opacity only; tint, colour and material do not change its
    // hue. It is a full rectangle that the smaller body then covers.
    canvas.Rect(at, size, WithAlpha(sprite.borderColor, sprite.borderColor.a * opacity), radius, style);
    bodyAt += glm::vec2(b);
    bodySize -= glm::vec2(2.f * b);
    bodyRadius = std::max(radius - b, 0.f);
  }
  if (sprite.look == SpriteLook::Raised) {
    const float lip = std::min(5.f * px, bodySize.y * 0.25f);
    // The darker copy has the full height and the body drawn over it is shorter by lip, which
    // leaves a strip at the bottom. At scale 1 a 60 high body gets 5, a 12 high one 3.
    canvas.Rect(bodyAt, bodySize, WithAlpha(Scaled(body, 0.72f), opacity), bodyRadius, style);
    bodySize.y -= lip;
  }
  canvas.Rect(bodyAt, bodySize, body, bodyRadius, style);
  if (sprite.look != SpriteLook::Flat || _material == UiMaterial::Shiny) {
    // Inset more where the corners are big, so the gloss stays inside a pill or a circle.
    const float inset = std::min(3.f * px, bodySize.y * 0.1f);
    // For a 40 high body with radius 20 at scale 1, inset is 3 and the gloss moves in by 6
    // sideways and 3 from the top.
    const glm::vec2 glossInset(std::max(inset, bodyRadius * 0.3f), std::max(inset, bodyRadius * 0.12f));
    const glm::vec2 glossSize(bodySize.x - 2.f * glossInset.x, bodySize.y * 0.42f);
    const float gloss = _material == UiMaterial::Shiny ? 0.34f : 0.2f;
    canvas.Rect(bodyAt + glossInset, glossSize, {1.f, 1.f, 1.f, gloss * opacity}, std::max(bodyRadius - inset, 0.f),
                style);
  }
}

}  // namespace engine
