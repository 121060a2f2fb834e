/*
 * Records one frame of interface drawing as plain data, without touching GL. Begin empties the
 * lists and sets the size and font, the painter then adds shapes, text and models, and the
 * renderer reads the lists afterwards. Rectangles and glyphs share one vertex list and are told
 * apart by shape.w, 0 or 1. Models go in a list of their own, with runs that note their place
 * among the vertices. The installed painter is shared by all canvases.
 */
#include "engine/render/OverlayCanvas.h"

#include <algorithm>
#include <glm/common.hpp>

#include "engine/render/FontAtlas.h"

namespace engine {
namespace {
OverlayCanvas::Painter currentPainter;
}

void OverlayCanvas::SetPainter(Painter painter) { currentPainter = std::move(painter); }
const OverlayCanvas::Painter& OverlayCanvas::painter() { return currentPainter; }

void OverlayCanvas::Begin(glm::vec2 size, const FontAtlas* font) {
  _vertices.clear();
  _models.clear();
  _modelRuns.clear();
  _size = size;
  // A font that is not loaded is stored as null, so the text methods need only a null test.
  _font = font && font->loaded() ? font : nullptr;
}

void OverlayCanvas::Quad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
  // Two triangles share the diagonal a-c, so the corners must come in order around the quad.
  // OverlayPass steps through the list six vertices at a time and relies on this count.
  _vertices.insert(_vertices.end(), {a, b, c, a, c, d});
}

void OverlayCanvas::Rect(glm::vec2 topLeft, glm::vec2 size, const Color& color, float cornerRadius) {
  Rect(topLeft, size, color, cornerRadius, RectStyle{});
}

void OverlayCanvas::Rect(glm::vec2 topLeft, glm::vec2 size, const Color& color, float cornerRadius,
                         const RectStyle& style) {
  if (size.x <= 0.f || size.y <= 0.f || color.a <= 0.f || style.radialFill <= 0.f) return;
  const glm::vec2 half = size * 0.5f;
  const float radius = std::clamp(cornerRadius, 0.f, std::min(half.x, half.y));
  const float softness = std::max(style.softness, 0.f);
  // Half a pixel of margin (and the blur) so the edge's smoothing is not cut off; the clip
  // only shrinks the quad, since the shape is worked out per pixel from its centre.
  const glm::vec2 m(0.5f + softness);
  // A 100 by 40 rectangle at (10, 10) without blur spans (9.5, 9.5) to (110.5, 50.5). With
  // clipMax.x at 60 the quad ends at the centre, and the left corners keep their shape.
  const glm::vec2 lo = glm::max(topLeft - m, style.clipMin);
  const glm::vec2 hi = glm::min(topLeft + size + m, style.clipMax);
  if (lo.x >= hi.x || lo.y >= hi.y) return;
  const glm::vec4 shape(half, radius, 0.f);
  const glm::vec4 effect(softness, std::min(style.radialFill, 1.f), style.radialStart, style.clockwise ? 1.f : -1.f);
  auto v = [&](float x, float y) {
    return Vertex{{x, y}, glm::vec2(x, y) - (topLeft + half), shape, color, Colors::Clear, effect};
  };
  Quad(v(lo.x, lo.y), v(hi.x, lo.y), v(hi.x, hi.y), v(lo.x, hi.y));
}

void OverlayCanvas::Model(uint32_t meshId, const glm::mat4& model, const Color& color, float emission) {
  if (meshId == 0 || color.a <= 0.f) return;
  // A run continues only while no vertices were added since it began. Model, Model, Rect, Model
  // gives the runs {0, 0, 2} and {6, 2, 1}.
  if (_modelRuns.empty() || _modelRuns.back().vertexStart != _vertices.size() ||
      _modelRuns.back().first + _modelRuns.back().count != _models.size())
    _modelRuns.push_back({_vertices.size(), _models.size(), 0});
  _models.push_back({meshId, model, color, emission});
  ++_modelRuns.back().count;
}

float OverlayCanvas::MeasureText(std::string_view text, float pixelHeight) const {
  if (!_font) return 0.f;
  float widest = 0.f;
  size_t start = 0;
  // The test is <= so that a trailing newline still yields an empty last line. For "a\nb" start
  // goes 0, 2, 4 and the loop ends, as 4 is past the size of 3.
  while (start <= text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    widest = std::max(widest, _font->Measure(text.substr(start, end - start)));
    start = end + 1;
  }
  return widest * pixelHeight / _font->lineHeight();
}

void OverlayCanvas::Text(std::string_view text, glm::vec2 anchor, float pixelHeight, const Color& color,
                         TextAlignment alignment, const Color& outline, float outlineWidth) {
  if (!_font || text.empty() || color.a <= 0.f || pixelHeight <= 0.f) return;
  // Layout is done in the font's baked pixels and scaled by unit only when a vertex is written.
  const float unit = pixelHeight / _font->lineHeight();
  const float outlinePixels = std::clamp(outlineWidth * _font->pixelHeight(), 0.f, FontAtlas::kPadding - 1.f);
  const float threshold = outline.a > 0.f ? 0.5f - FontAtlas::DistanceValue(outlinePixels) : 0.f;
  const glm::vec4 shape(0.f, 0.f, threshold, 1.f);
  const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  // Baseline of the first line, in baked pixels below the block's top.
  float baseline = anchor.y / unit - lines * _font->lineHeight() * 0.5f + _font->ascent();
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    const float width = _font->Measure(line);
    float pen = anchor.x / unit -
                (alignment == TextAlignment::Left ? 0.f : alignment == TextAlignment::Right ? width : width * 0.5f);
    for (unsigned char c : line) {
      // UTF-8 continuation bytes are skipped and a lead byte becomes '?', so a two-byte character
      // shows as a single '?'.
      if ((c & 0xC0) == 0x80) continue;
      const FontAtlas::Glyph& g = _font->Find(c < 0x80 ? c : '?');
      // A glyph with an empty box adds no quad but still moves the pen.
      if (g.x1 > g.x0) {
        auto v = [&](float x, float y, float u, float w) {
          return Vertex{{(pen + x) * unit, (baseline + y) * unit}, {u, w}, shape, color, outline, glm::vec4(0.f)};
        };
        Quad(v(g.x0, g.y0, g.u0, g.v0), v(g.x1, g.y0, g.u1, g.v0), v(g.x1, g.y1, g.u1, g.v1), v(g.x0, g.y1, g.u0, g.v1));
      }
      pen += g.advance;
    }
    baseline += _font->lineHeight();
    start = end + 1;
  }
}

}  // namespace engine
