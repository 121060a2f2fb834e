/*
 * Stacks a context, a render target and a renderer, building each only when the one before it is
 * valid. A non-null _renderer therefore means that the whole chain works, and the public
 * operations test just that. Rendering and reading back make the context current first, so other
 * contexts may be used between calls.
 */
#include "engine/render/OffscreenRenderer.h"

#include <GLES3/gl3.h>

#include "engine/platform/Log.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"

namespace engine {

OffscreenRenderer::OffscreenRenderer(int width, int height, int samples)
    : _width(width), _height(height), _context(std::make_unique<OffscreenContext>()) {
  if (!_context->valid()) return;
  _target = std::make_unique<RenderTarget>(width, height, samples);
  if (!_target->valid()) return;
  _renderer = std::make_unique<Renderer>();
  // An unusable renderer is dropped at once, which keeps valid() a plain null test.
  if (!_renderer->valid()) _renderer.reset();
}

OffscreenRenderer::~OffscreenRenderer() {
  // GL objects go while their context is still current.
  if (_context->valid()) _context->MakeCurrent();
  _renderer.reset();
  _target.reset();
}

void OffscreenRenderer::Render() {
  if (!valid()) return;
  _context->MakeCurrent();
  _target->Bind();
  _renderer->Render(_width, _height);
}

void OffscreenRenderer::Finish() {
  if (valid()) glFinish();
}

std::vector<uint8_t> OffscreenRenderer::ReadPixels() {
  if (!valid()) return {};
  _context->MakeCurrent();
  _target->Resolve();
  std::vector<uint8_t> pixels = Renderer::ReadPixels(_width, _height);
  // Bound again after the resolve and read, so that later drawing goes to the target.
  _target->Bind();
  return pixels;
}

bool OffscreenRenderer::Screenshot(const std::filesystem::path& file) {
  if (!valid()) {
    Log::Error("Screenshot " + file.string() + ": offscreen rendering is unavailable");
    return false;
  }
  return PngWriter::Write(file, _width, _height, ReadPixels());
}

}  // namespace engine
