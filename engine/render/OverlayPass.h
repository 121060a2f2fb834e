#pragma once
// Runs the interface painter into an OverlayCanvas and draws the canvas over the frame in one call.
#include <GLES3/gl3.h>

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

  // Returns the draw calls made (0 without a painter or with nothing painted).
  int Draw(int width, int height, const FontAtlas& font, GLuint atlas, const ShaderProgram& program);

 private:
  OverlayCanvas _canvas;
  GLuint _vertexArray = 0, _buffer = 0;
  size_t _bufferBytes = 0;
};

}  // namespace engine
