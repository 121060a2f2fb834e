/*
 * Opens an SDL window with an OpenGL ES 3.0 context and turns SDL events into pointer input, pause
 * and quit callbacks, and redraw and screenshot requests. The constructor starts video, fits the
 * wanted size to the display, creates window and context, then publishes the pixel size to the
 * input bridge and Screen. PollEvents and WaitEvents both pass events to Handle, which offers each
 * one to the bridge first and acts only on what the bridge leaves. When no context could be made,
 * valid() is false and the window handle is null too.
 */
#include "engine/platform/Window.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/input/Input.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

bool InitVideo() {
  // Pointer events come from touches and the mouse separately; SDL must not copy one into the other.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Warning(std::string("No window: ") + SDL_GetError());
    return false;
  }
  return true;
}

// Asks the current context for its renderer name, so it works only after CreateWithContext has
// succeeded; without a context the string is null and the answer is false.
bool SoftwareRasteriser() {
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (!renderer) return false;
  const std::string name(renderer);
  return name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
         name.find("SwiftShader") != std::string::npos;
}

}  // namespace

bool Window::DisplayAvailable() {
  if (!InitVideo()) return false;
  // Both answers are gathered while the video subsystem is up, as SDL has neither displays nor a
  // current driver once it is shut down.
  const bool any = SDL_GetNumVideoDisplays() > 0;
  const char* driver = SDL_GetCurrentVideoDriver();
  // The offscreen and dummy drivers have no screen a player could see.
  const bool real = driver && std::string(driver) != "offscreen" && std::string(driver) != "dummy";
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  return any && real;
}

// One factor scales both sides, so the shape stays. For example 540x960 on a usable 1920x1000 with
// share 0.9 gives min(1, 3.2, 0.9375) = 0.9375, hence 506x900. The 1.0 in the minimum stops a
// small window from growing. Sizes or a share that are not positive leave width and height
// untouched; writing the test as !(share > 0) also catches NaN.
void Window::FitToDisplay(int& width, int& height, int usableWidth, int usableHeight, float share) {
  if (width <= 0 || height <= 0 || usableWidth <= 0 || usableHeight <= 0 || !(share > 0.f)) return;
  const double scale = std::min({1.0, share * usableWidth / double(width), share * usableHeight / double(height)});
  width = std::max(1, static_cast<int>(std::lround(width * scale)));
  height = std::max(1, static_cast<int>(std::lround(height * scale)));
}

Window::Window(WindowOptions options) : _options(std::move(options)) {
  // Returning here leaves window and context null, which valid() reports and SwapBuffers and
  // MakeCurrent tolerate.
  if (!InitVideo()) return;
  SDL_Rect usable{};
  if (_options.displayShare > 0.f && SDL_GetDisplayUsableBounds(0, &usable) == 0)
    FitToDisplay(_options.width, _options.height, usable.w, usable.h, _options.displayShare);
  // Without multisampling first, unseen: a software rasteriser keeps that window (multisampling
  // would cost it a third of its frame rate), so it makes one window and one context, not two.
  const bool made = CreateWithContext(0, true);
  // The renderer's name is known only once a context exists, hence the hidden first window. The
  // sample count belongs to the window's pixel format and cannot be changed later, so
  // multisampling needs a new window as well as a new context. If the driver refuses the samples,
  // a plain window is made instead.
  if (made && _options.samples > 0 && !SoftwareRasteriser()) {
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    SDL_DestroyWindow(_window);
    _context = nullptr;
    _window = nullptr;
    if (!CreateWithContext(_options.samples, _options.hidden)) CreateWithContext(0, _options.hidden);
  } else if (made && !_options.hidden) {
    // The first window is the one to keep here, because no samples were asked for or the
    // rasteriser is software; it was created hidden and still has to be shown.
    SDL_ShowWindow(_window);
  }
  if (!_context) {
    Log::Error(std::string("Cannot open a window with OpenGL ES 3.0: ") + SDL_GetError());
    return;
  }
  // Adaptive vsync where the driver has it, else plain vsync.
  if (_options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  // Set explicitly because a driver's default swap interval may not be 0.
  if (!_options.vsync) SDL_GL_SetSwapInterval(0);
  UpdateSizes();
}

// Expects _window and _context to be null on entry. On failure it leaves both null again, so the
// constructor can call it once more with other settings.
bool Window::CreateWithContext(int samples, bool hidden) {
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (_options.resizable ? SDL_WINDOW_RESIZABLE : 0) |
                       (hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  // SDL keeps GL attributes globally between calls, so a second attempt starts from the defaults.
  // They must all be set before SDL_CreateWindow, which picks the pixel format from them.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
  _window = SDL_CreateWindow(_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, _options.width,
                             _options.height, flags);
  if (_window) _context = SDL_GL_CreateContext(_window);
  if (_context) return true;
  if (_window) SDL_DestroyWindow(_window);
  _window = nullptr;
  return false;
}

// The context goes before the window it was created for.
Window::~Window() {
  if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
  if (_window) SDL_DestroyWindow(_window);
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Window size is in points, drawable size in pixels: on a display with scale 2, 540x960 points are
// 1080x1920 pixels. The bridge gets both sizes, while Screen gets pixels only.
void Window::UpdateSizes() {
  int w = 0, h = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(_window, &w, &h);
  SDL_GL_GetDrawableSize(_window, &pw, &ph);
  if (pw <= 0 || ph <= 0) return;  // minimised: keep the last size
  _drawableWidth = pw;
  _drawableHeight = ph;
  _bridge.SetSizes({float(w), float(h)}, {float(pw), float(ph)});
  Screen::SetSize(pw, ph);
}

// Callbacks fire only on a change, so a focus loss followed by a minimise calls onPause once. The
// flag is set first, so paused() already gives the new state inside the callback.
void Window::SetPaused(bool paused) {
  if (paused == _paused) return;
  _paused = paused;
  if (onPause) onPause(paused);
}

void Window::Handle(const void* raw, InputState& input) {
  const SDL_Event& event = *static_cast<const SDL_Event*>(raw);
  if (_bridge.Handle(event, input)) return;
  switch (event.type) {
    case SDL_QUIT:
      // Further quit events are ignored, so onQuit runs at most once; closeRequested() stays true
      // from then on.
      if (!_closeRequested) {
        _closeRequested = true;
        if (onQuit) onQuit();
      }
      break;
    case SDL_KEYDOWN:
      // Without this, holding Escape down would flip the pause with every key repeat.
      if (event.key.repeat) break;
      if (event.key.keysym.sym == SDLK_F12) screenshotRequested = true;
      if (event.key.keysym.sym == SDLK_ESCAPE) SetPaused(!_paused);
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        // SDL can send both events for one resize; handling the second again does no harm.
        case SDL_WINDOWEVENT_RESIZED:
          UpdateSizes();
          _redraw = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          _redraw = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // Pointers are cancelled before the pause callback runs, since their release may happen
          // where this window no longer sees it.
          _bridge.CancelAll(input);
          SetPaused(true);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          _minimised = true;
          _bridge.CancelAll(input);
          SetPaused(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          _minimised = false;
          _redraw = true;
          // UpdateSizes keeps the old size while the drawable is empty, so the size is read again
          // when the window returns.
          UpdateSizes();
          // A window can be shown or restored without getting the focus; it then stays paused
          // until the focus arrives.
          if (SDL_GetWindowFlags(_window) & SDL_WINDOW_INPUT_FOCUS) SetPaused(false);
          break;
        default:
          break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      _bridge.CancelAll(input);
      SetPaused(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      SetPaused(false);
      break;
    default:
      break;
  }
}

void Window::PollEvents(InputState& input) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(&event, input);
}

// Blocks for the first event only, then drains the rest of the queue without waiting. On a timeout
// nothing is handled.
void Window::WaitEvents(InputState& input, int timeoutMs) {
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, timeoutMs)) {
    Handle(&event, input);
    PollEvents(input);
  }
}

// Reading clears the flag, so several exposes or resizes between two calls lead to one redraw.
bool Window::TakeRedraw() {
  const bool redraw = _redraw;
  _redraw = false;
  return redraw;
}

void Window::SwapBuffers() {
  if (_window) SDL_GL_SwapWindow(_window);
}

void Window::MakeCurrent() {
  if (_context) SDL_GL_MakeCurrent(_window, static_cast<SDL_GLContext>(_context));
}

// Only looks for a free name and creates nothing: two calls before the first picture is written
// return the same path.
std::filesystem::path Window::NextScreenshotPath() {
  const std::time_t now = std::time(nullptr);
  char name[64];
  std::strftime(name, sizeof name, "screenshot-%Y%m%d-%H%M%S.png", std::localtime(&now));
  std::filesystem::path path = DataFolder::Path() / name;
  for (int n = 2; std::filesystem::exists(path); ++n) {  // several in one second
    char numbered[80];
    // The precision cuts the four characters of ".png" off the name, so a taken screenshot-X.png
    // is followed by screenshot-X-2.png, then screenshot-X-3.png.
    std::snprintf(numbered, sizeof numbered, "%.*s-%d.png", int(std::strlen(name) - 4), name, n);
    path = DataFolder::Path() / numbered;
  }
  return path;
}

}  // namespace engine
