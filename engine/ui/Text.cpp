/*
 * Draws a label by settling its line height in pixels first, then the block's position, then the
 * colours. The order matters, because the position depends on the fitted height. The shadow is
 * drawn before the text so that it lies beneath.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/render/OverlayCanvas.h"

namespace engine {

Text::Text() { raycastTarget = false; }

Text::Text(std::string text, float size) : fontSize(size), _text(std::move(text)) { raycastTarget = false; }

void Text::SetText(std::string_view text) {
  if (text != _text) _text.assign(text);
}

int Text::lineCount() const { return 1 + static_cast<int>(std::count(_text.begin(), _text.end(), '\n')); }

void Text::Paint(const UiPaintContext& ctx) {
  if (_text.empty()) return;
  OverlayCanvas& canvas = ctx.canvas;
  const ScreenRect& r = ctx.rect;
  const float px = ctx.place.pixelScale();
  const int lines = lineCount();
  float height = fontSize * px;
  if (bestFit && height > 0.f) {
    const float width = canvas.MeasureText(_text, height);
    // Width is fitted first, then height: 36 px text measuring 300 in a width of 200 drops to 24,
    // and three such lines in a height of 60 drop to 20. The minimum size comes last and wins,
    // even if the text then overflows.
    if (width > r.width && width > 0.f) height *= r.width / width;
    if (height * lines > r.height) height = r.height / lines;
    height = std::max(height, minFontSize * px);
  }
  if (height <= 0.f) return;

  const glm::vec2 f = AnchorFraction(alignment);
  const float block = height * lines;
  // The y is the middle of the block, so a 40 px block in a 100 px rectangle sits at 20, 50 or 80.
  glm::vec2 anchor(r.x + r.width * f.x, r.y + block * 0.5f + (r.height - block) * f.y);
  const TextAlignment align = f.x == 0.f ? TextAlignment::Left : f.x == 1.f ? TextAlignment::Right : TextAlignment::Center;

  Color fill = color * ctx.tint;
  fill.a *= ctx.alpha;
  if (fill.a <= 0.f) return;
  const float opacity = ctx.alpha * color.a;
  if (shadow && shadowColor.a > 0.f) {
    Color s = shadowColor;
    s.a *= opacity;
    // The distance is y up and the screen y down, hence the sign change.
    const glm::vec2 offset(shadowDistance.x * px, -shadowDistance.y * px);
    canvas.Text(_text, anchor + offset, height, s, align, s, outlineWidth);
  }
  Color outline = outlineColor;
  outline.a *= opacity;
  canvas.Text(_text, anchor, height, fill, align, outline, outlineWidth);
}

}  // namespace engine
