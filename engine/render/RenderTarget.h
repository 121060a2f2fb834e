#pragma once
// An offscreen framebuffer of a given size (colour and depth), optionally multisampled, for
// screenshots and offscreen frames. Bind() before Render(); Resolve() before reading pixels.
#include <GLES3/gl3.h>

namespace engine {

class RenderTarget {
 public:
  RenderTarget(int width, int height, int samples = 4);
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  bool valid() const { return _valid; }
  int width() const { return _width; }
  int height() const { return _height; }
  void Bind() const;
  // Copies the multisampled picture into the readable one and binds that for reading.
  void Resolve() const;

 private:
  int _width, _height, _samples;
  GLuint _framebuffer = 0, _color = 0, _depth = 0;
  GLuint _resolveFramebuffer = 0, _resolveColor = 0;
  bool _valid = false;
};

}  // namespace engine
