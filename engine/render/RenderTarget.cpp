/*
 * Builds a framebuffer to draw into and, when it is multisampled, a second single-sample one that
 * pixels can be read from. The constructor settles the sample count and whether the second one
 * exists; Resolve() picks its path by that. A caller checks valid(), binds, draws, resolves and
 * then reads.
 */
#include "engine/render/RenderTarget.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/render/GlResources.h"

namespace engine {

RenderTarget::RenderTarget(int width, int height, int samples)
    : _width(std::max(1, width)), _height(std::max(1, height)), _samples(std::max(0, samples)) {
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // More samples than the driver offers is a GL error that leaves the buffer without storage, so 8
  // asked with a maximum of 4 becomes 4.
  _samples = std::min(_samples, int(maxSamples));
  _framebuffer = GlResources::NewFramebuffer();
  _color = GlResources::NewRenderbuffer();
  _depth = GlResources::NewRenderbuffer();
  glBindRenderbuffer(GL_RENDERBUFFER, _color);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_RGBA8, _width, _height);
  glBindRenderbuffer(GL_RENDERBUFFER, _depth);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_DEPTH_COMPONENT24, _width, _height);
  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
  _valid = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // With 0 samples the first framebuffer is readable as it is, and the resolve names stay 0, which
  // Resolve() tests.
  if (_valid && _samples > 0) {
    _resolveFramebuffer = GlResources::NewFramebuffer();
    _resolveColor = GlResources::NewRenderbuffer();
    glBindRenderbuffer(GL_RENDERBUFFER, _resolveColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, _width, _height);
    glBindFramebuffer(GL_FRAMEBUFFER, _resolveFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _resolveColor);
    _valid = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  if (!_valid) Log::Error("Offscreen framebuffer is incomplete");
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

RenderTarget::~RenderTarget() {
  GlResources::DeleteFramebuffer(_framebuffer);
  GlResources::DeleteRenderbuffer(_color);
  GlResources::DeleteRenderbuffer(_depth);
  GlResources::DeleteFramebuffer(_resolveFramebuffer);
  GlResources::DeleteRenderbuffer(_resolveColor);
}

void RenderTarget::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer); }

void RenderTarget::Resolve() const {
  if (!_resolveFramebuffer) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    return;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolveFramebuffer);
  // A multisampled source needs equal rectangles on both sides. Drawing stays pointed at the
  // resolve framebuffer, so Bind() must come again before more is drawn.
  glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, _resolveFramebuffer);
}

}  // namespace engine
