#pragma once
// A renderer with its own windowless context and framebuffer: screenshots of headless runs,
// render tests and the render benchmark. Check valid(): without EGL/GLES 3 it draws nothing.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace engine {

class OffscreenContext;
class RenderTarget;
class Renderer;

class OffscreenRenderer {
 public:
  OffscreenRenderer(int width, int height, int samples = 4);
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  bool valid() const { return _renderer != nullptr; }
  Renderer& renderer() { return *_renderer; }
  int width() const { return _width; }
  int height() const { return _height; }

  // One frame of the loaded scenes into the framebuffer.
  void Render();
  // Waits for the frame to finish (benchmarks time whole frames).
  void Finish();
  // RGBA, top row first.
  std::vector<uint8_t> ReadPixels();
  bool Screenshot(const std::filesystem::path& file);

 private:
  int _width, _height;
  std::unique_ptr<OffscreenContext> _context;
  std::unique_ptr<RenderTarget> _target;
  std::unique_ptr<Renderer> _renderer;
};

}  // namespace engine
