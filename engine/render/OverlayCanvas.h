#pragma once
// Screen-space drawing over the 3D picture, for the user interface: rounded rectangles and
// outlined text, in pixels with the origin at the top-left corner, drawn in the order given.
// The interface layer installs one painter; the renderer calls it once per drawn frame, after
// the scene. Headless nothing is drawn, so the painter is never called.
#include <functional>
#include <glm/vec2.hpp>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/TextMesh.h"

namespace engine {

class FontAtlas;

class OverlayCanvas {
 public:
  using Painter = std::function<void(OverlayCanvas&)>;
  static void SetPainter(Painter painter);
  static const Painter& painter();

  glm::vec2 size() const { return _size; }
  // A filled rectangle; cornerRadius in pixels (clamped to half the shorter side).
  void Rect(glm::vec2 topLeft, glm::vec2 size, const Color& color, float cornerRadius = 0.f);
  // Text whose line box is centred vertically on anchor.y; alignment places anchor.x at the
  // left, middle or right of each line. outlineWidth is a fraction of the pixel height.
  void Text(std::string_view text, glm::vec2 anchor, float pixelHeight, const Color& color,
            TextAlignment alignment = TextAlignment::Center, const Color& outline = Colors::Clear, float outlineWidth = 0.f);
  // Width in pixels of the widest line at that height (0 without a font).
  float MeasureText(std::string_view text, float pixelHeight) const;

  struct Vertex {
    glm::vec2 position;  // pixels
    glm::vec2 local;     // rect: offset from its centre; glyph: atlas coordinates
    glm::vec4 shape;     // rect: half size, radius, 0; glyph: 0, 0, outline threshold, 1
    Color color;
    Color outline;
  };
  // The renderer's side.
  void Begin(glm::vec2 size, const FontAtlas* font);
  const std::vector<Vertex>& vertices() const { return _vertices; }

 private:
  void Quad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);

  std::vector<Vertex> _vertices;
  glm::vec2 _size{0.f};
  const FontAtlas* _font = nullptr;
};

}  // namespace engine
