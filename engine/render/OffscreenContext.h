#pragma once
// A GLES 3 context without a window (EGL, Mesa's surfaceless platform, else the default
// display with a small pbuffer), for screenshots and tests where no display exists.
// Draw into a RenderTarget: the context has no framebuffer of its own.
#include <memory>

namespace engine {

class OffscreenContext {
 public:
  // An unusable context (logged) when EGL or GLES 3 is missing; see valid().
  OffscreenContext();
  ~OffscreenContext();
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

  bool valid() const { return _valid; }
  bool MakeCurrent();

 private:
  void* _display = nullptr;
  void* _context = nullptr;
  void* _surface = nullptr;
  bool _valid = false;
};

}  // namespace engine
