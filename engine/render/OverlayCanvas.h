#pragma once
// Screen-space drawing over the 3D picture, for the user interface: rounded rectangles (soft,
// clipped or radially filled), outlined text and lit 3D models, in pixels with the origin at the
// top-left corner, drawn in the order given.
// The interface layer installs one painter; the renderer calls it once per drawn frame, after
// the scene. Headless nothing is drawn, so the painter is never called.
#include <cstdint>
#include <functional>
#include <glm/mat4x4.hpp>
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

  // Meshes on this object layer belong to the interface: the 3D pass skips them and the
  // interface draws them through Model().
  static constexpr int kInterfaceLayer = 5;

  glm::vec2 size() const { return _size; }

  // What a rectangle may add to its colour and corners.
  struct RectStyle {
    float softness = 0.f;  // pixels over which the edge fades out (a soft shadow's blur)
    // Only the part inside [clipMin, clipMax] (pixels) is drawn: horizontal and vertical fills.
    glm::vec2 clipMin{-1e9f}, clipMax{1e9f};
    // Share of a full turn about the centre that is drawn, from radialStart (radians, 0 = up),
    // clockwise or not: radial fills. 1 draws it all.
    float radialFill = 1.f;
    float radialStart = 0.f;
    bool clockwise = true;
  };
  // A filled rectangle; cornerRadius in pixels (clamped to half the shorter side).
  void Rect(glm::vec2 topLeft, glm::vec2 size, const Color& color, float cornerRadius = 0.f);
  void Rect(glm::vec2 topLeft, glm::vec2 size, const Color& color, float cornerRadius, const RectStyle& style);
  // Text whose line box is centred vertically on anchor.y; alignment places anchor.x at the
  // left, middle or right of each line. outlineWidth is a fraction of the pixel height.
  void Text(std::string_view text, glm::vec2 anchor, float pixelHeight, const Color& color,
            TextAlignment alignment = TextAlignment::Center, const Color& outline = Colors::Clear, float outlineWidth = 0.f);
  // Width in pixels of the widest line at that height (0 without a font).
  float MeasureText(std::string_view text, float pixelHeight) const;
  // A lit library mesh over what was painted so far and under what is painted next (models shown
  // in the interface). model places it in pixels measured from the bottom-left corner, y up and
  // z away from the viewer, the world's handedness, so it is lit as in the scene; z within
  // +-kModelDepth. Consecutive models share a depth buffer cleared before them.
  void Model(uint32_t meshId, const glm::mat4& model, const Color& color, float emission = 0.f);
  static constexpr float kModelDepth = 10000.f;

  struct Vertex {
    glm::vec2 position;  // pixels
    glm::vec2 local;     // rect: offset from its centre; glyph: atlas coordinates
    glm::vec4 shape;     // rect: half size, radius, 0; glyph: 0, 0, outline threshold, 1
    Color color;
    Color outline;
    glm::vec4 effect;    // rect: softness, radial fill, radial start, +1 clockwise / -1; glyph: 0
  };
  struct ModelItem {
    uint32_t meshId;
    glm::mat4 model;
    Color color;
    float emission;
  };
  // Models [first, first + count) are drawn after the first vertexStart vertices.
  struct ModelRun {
    size_t vertexStart, first, count;
  };
  // The renderer's side.
  void Begin(glm::vec2 size, const FontAtlas* font);
  const std::vector<Vertex>& vertices() const { return _vertices; }
  const std::vector<ModelItem>& models() const { return _models; }
  const std::vector<ModelRun>& modelRuns() const { return _modelRuns; }

 private:
  void Quad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);

  std::vector<Vertex> _vertices;
  std::vector<ModelItem> _models;
  std::vector<ModelRun> _modelRuns;
  glm::vec2 _size{0.f};
  const FontAtlas* _font = nullptr;
};

}  // namespace engine
