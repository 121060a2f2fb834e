#pragma once
// The game's window (SDL2) with an OpenGL ES 3.0 context: portrait by default, resizable,
// high-DPI aware, vsync, and no taller or wider than most of the display it opens on. PollEvents() feeds pointer input into an InputState and turns the
// window's life into callbacks: focus lost or minimised -> onPause(true), back -> onPause(false),
// Escape toggles the pause, close -> onQuit, F12 asks for a screenshot. The drawable size is
// kept in engine::Screen, so cameras and the UI see the real pixels.
#include <filesystem>
#include <functional>
#include <string>

#include "engine/input/SdlInputBridge.h"

struct SDL_Window;

namespace engine {

class InputState;

struct WindowOptions {
  std::string title = "Tower Idle";
  int width = 540;  // window points
  int height = 960;
  // The window shrinks, keeping its shape, to fit this share of the display's usable area
  // (0 keeps the size asked for).
  float displayShare = 0.9f;
  bool vsync = true;
  bool resizable = true;
  bool hidden = false;  // tests under Xvfb
  int samples = 4;      // multisampling; none when refused or on a software rasteriser
};

class Window {
 public:
  explicit Window(WindowOptions options = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Whether SDL can open a window here (a display server or a device screen exists).
  static bool DisplayAvailable();
  // The window size for a wanted size on a display's usable area: shrunk, keeping its
  // shape, to at most share of it; never grown, never below one point.
  static void FitToDisplay(int& width, int& height, int usableWidth, int usableHeight, float share);

  bool valid() const { return _context != nullptr; }
  int drawableWidth() const { return _drawableWidth; }
  int drawableHeight() const { return _drawableHeight; }
  bool paused() const { return _paused; }
  bool closeRequested() const { return _closeRequested; }

  std::function<void(bool paused)> onPause;
  std::function<void()> onQuit;

  // Handles every pending event; pointer input goes into `input`.
  void PollEvents(InputState& input);
  // Waits up to timeoutMs for an event (while paused), then handles what came.
  void WaitEvents(InputState& input, int timeoutMs);
  // Whether the window was shown, exposed or resized since the last call: a picture that is
  // not redrawn every frame must be drawn again.
  bool TakeRedraw();
  void SwapBuffers();
  void MakeCurrent();

  // Set by F12; the owner writes the next frame (the renderer reads it) and clears it.
  bool screenshotRequested = false;
  // Where F12 screenshots go: the data folder, named by date and time.
  static std::filesystem::path NextScreenshotPath();

 private:
  void Handle(const void* event, InputState& input);
  void UpdateSizes();
  void SetPaused(bool paused);
  bool CreateWithContext(int samples, bool hidden);

  WindowOptions _options;
  SDL_Window* _window = nullptr;
  void* _context = nullptr;
  SdlInputBridge _bridge;
  int _drawableWidth = 0, _drawableHeight = 0;
  bool _paused = false;
  bool _minimised = false;
  bool _closeRequested = false;
  bool _redraw = false;
};

}  // namespace engine
