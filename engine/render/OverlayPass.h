#pragma once
// Runs a painter (the interface's, or the renderer's own banner) into an OverlayCanvas and draws
// the canvas over the frame: one call per run of rectangles or of glyphs in the painted order
// (each kind has its program), and the model drawer's for each run of models between them.
#include <GLES3/gl3.h>

#include <functional>

#include "engine/render/OverlayCanvas.h"

namespace engine {

class FontAtlas;
class ShaderProgram;

class OverlayPass {
 public:
  OverlayPass();
  ~OverlayPass();
  OverlayPass(const OverlayPass&) = delete;
  OverlayPass& operator=(const OverlayPass&) = delete;

  // Draws a run of painted models with its own program and state; returns its draw calls.
  using ModelDrawer = std::function<int(const OverlayCanvas::ModelItem* items, size_t count)>;

  // The rectangles' program (SceneShaders' overlay) and the glyphs' (the text program).
  struct Programs {
    const ShaderProgram& rects;
    const ShaderProgram& glyphs;
  };

  // Returns the draw calls made (0 without a painter or with nothing painted).
  int Draw(int width, int height, const FontAtlas& font, GLuint atlas, const Programs& programs,
           const OverlayCanvas::Painter& painter, const ModelDrawer& drawModels = nullptr);
  // One empty triangle with each program in the state Draw gives it: a driver that compiles
  // its shaders at the first draw in a state does it here.
  void WarmUp(int width, int height, GLuint atlas, const Programs& programs);

 private:
  void UseShapeState(int width, int height, GLuint atlas, const Programs& programs, bool glyphs) const;

  OverlayCanvas _canvas;
  GLuint _rectArray = 0, _glyphArray = 0, _buffer = 0;
  size_t _bufferBytes = 0;
};

}  // namespace engine
