/*
 * Opens a windowless GLES 3 context through EGL in fixed stages: display, API, configuration,
 * context, a pbuffer where one is needed, then making it current. A stage that fails logs a
 * warning and returns, which leaves _valid false and the handles gained so far for the destructor
 * to release. Null stands for "not created" in each handle, and both MakeCurrent and the
 * destructor rely on that. The browser build replaces all of this with a context that is never
 * valid.
 */
#include "engine/render/OffscreenContext.h"

#include "engine/platform/Log.h"

#ifdef __EMSCRIPTEN__
namespace engine {

// The browser draws only into its page's canvas: there is no second context to be had.
OffscreenContext::OffscreenContext() {
  _display = _context = _surface = nullptr;
  Log::Warning("Offscreen rendering unavailable in the browser");
}
OffscreenContext::~OffscreenContext() = default;
bool OffscreenContext::MakeCurrent() { return false; }

}  // namespace engine
#else

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>
#include <string>

namespace engine {
namespace {

// Matches whole names in a space-separated list, since one extension's name can begin another's.
// Looking for "EGL_a" in "EGL_a_b EGL_a" rejects the first hit, which is followed by '_', and
// accepts the second, which ends the string. A null list, as a failed query returns, counts as
// empty.
bool HasExtension(const char* list, const char* name) {
  if (!list) return false;
  const size_t n = std::strlen(name);
  for (const char* p = std::strstr(list, name); p; p = std::strstr(p + 1, name))
    if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
  return false;
}

EGLDisplay OpenDisplay(bool& surfaceless) {
  const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  surfaceless = false;
  if (HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay) {
      EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
      // The flag is set only after initialisation succeeds; otherwise the default display is tried
      // with surfaceless still false, so the constructor knows it may need a pbuffer.
      if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr)) {
        surfaceless = true;
        return display;
      }
    }
  }
  EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
  if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr)) return display;
  return EGL_NO_DISPLAY;
}

}  // namespace

OffscreenContext::OffscreenContext() {
  bool surfaceless = false;
  EGLDisplay display = OpenDisplay(surfaceless);
  if (display == EGL_NO_DISPLAY) {
    Log::Warning("Offscreen rendering unavailable: no EGL display");
    return;
  }
  // Stored before the later stages because the destructor does nothing without a display.
  _display = display;
  if (!eglBindAPI(EGL_OPENGL_ES_API)) {
    Log::Warning("Offscreen rendering unavailable: EGL has no OpenGL ES");
    return;
  }
  const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                                     EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  // EGL reports success even when no configuration matches, so the count is checked as well.
  if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count == 0) {
    Log::Warning("Offscreen rendering unavailable: no GLES 3 configuration");
    return;
  }
  const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
  _context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
  if (_context == EGL_NO_CONTEXT) {
    Log::Warning("Offscreen rendering unavailable: cannot create a GLES 3 context");
    _context = nullptr;
    return;
  }
  // A pbuffer is needed only when neither the platform nor the display's extensions allow a
  // context to be current without a surface.
  const bool needsSurface = !surfaceless && !HasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context");
  if (needsSurface) {
    const EGLint pbufferAttributes[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
    _surface = eglCreatePbufferSurface(display, config, pbufferAttributes);
    if (_surface == EGL_NO_SURFACE) {
      Log::Warning("Offscreen rendering unavailable: cannot create a pbuffer");
      _surface = nullptr;
      return;
    }
  }
  _valid = MakeCurrent();
  if (!_valid) Log::Warning("Offscreen rendering unavailable: cannot make the context current");
}

OffscreenContext::~OffscreenContext() {
  if (!_display) return;
  // The context is released first because EGL puts off destroying a context or surface that is
  // still current.
  eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (_surface) eglDestroySurface(_display, _surface);
  if (_context) eglDestroyContext(_display, _context);
  // The display is left initialised: EGL displays are shared per process and another
  // context (a later screenshot, the next test) may still use it.
}

bool OffscreenContext::MakeCurrent() {
  if (!_display || !_context) return false;
  EGLSurface surface = _surface ? _surface : EGL_NO_SURFACE;
  return eglMakeCurrent(_display, surface, surface, _context) == EGL_TRUE;
}

}  // namespace engine

#endif
