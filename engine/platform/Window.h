#pragma once
// The game's window (SDL2) with an OpenGL ES 3.0 context: portrait by default, resizable,
// high-DPI aware, vsync. PollEvents() feeds pointer input into an InputState and turns the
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
  void SwapBuffers();
  void MakeCurrent();

  // Set by F12; the owner writes the next frame with Screenshot() and clears it.
  bool screenshotRequested = false;
  // The back buffer of the frame just drawn (call before SwapBuffers) as a PNG.
  bool Screenshot(const std::filesystem::path& file);
  // Where F12 screenshots go: the data folder, named by date and time.
  static std::filesystem::path NextScreenshotPath();

 private:
  void Handle(const void* event, InputState& input);
  void UpdateSizes();
  void SetPaused(bool paused);

  WindowOptions _options;
  SDL_Window* _window = nullptr;
  void* _context = nullptr;
  SdlInputBridge _bridge;
  int _drawableWidth = 0, _drawableHeight = 0;
  bool _paused = false;
  bool _minimised = false;
  bool _closeRequested = false;
};

}  // namespace engine
