#include "app/WindowRunner.h"

#include <SDL2/SDL_timer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "app/GameSession.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

// Removes a render hook and the current renderer when a run ends, however it ends.
struct RenderHookGuard {
  engine::Engine& engine;
  ~RenderHookGuard() {
    engine.renderHook = nullptr;
    engine::Renderer::SetCurrent(nullptr);
  }
};

}  // namespace

int WindowRunner::Run(const LaunchOptions& options, FrameCallback beforeFrame) {
  // The window first: it sets the screen size that the scenes lay themselves out in.
  engine::Window window;
  if (!window.valid()) return 3;
  engine::Renderer renderer;
  if (!renderer.valid()) return 3;

  GameSession session(options);
  engine::Engine& engine = session.engine();
  RenderHookGuard guard{engine};
  engine::Renderer::SetCurrent(&renderer);
  engine.renderHook = [&] {
    renderer.Render(window.drawableWidth(), window.drawableHeight());
    if (window.screenshotRequested) {
      window.screenshotRequested = false;
      window.Screenshot(engine::Window::NextScreenshotPath());
    }
  };
  window.onPause = [&](bool paused) { paused ? session.Pause() : session.Resume(); };
  window.onQuit = [&] { session.Quit(); };

  const Clock::time_point began = Clock::now();
  uint64_t played = 0;
  Clock::time_point last = began;
  while (!session.quit()) {
    window.PollEvents(engine.input());
    if (session.quit()) break;
    if (session.paused()) {
      // Frozen: keep the picture up (expose, resize) without playing.
      renderer.Render(window.drawableWidth(), window.drawableHeight());
      window.SwapBuffers();
      window.WaitEvents(engine.input(), 100);
      last = Clock::now();
      continue;
    }
    const Clock::time_point start = Clock::now();
    const double realSeconds = std::chrono::duration<double>(start - last).count();
    last = start;
    if (beforeFrame) beforeFrame(session);
    if (session.quit()) break;
    engine.Frame(realSeconds);
    ++played;

    const bool timeUp = options.seconds && engine.clock().unscaledTime >= *options.seconds;
    if (timeUp && options.screenshot) window.Screenshot(*options.screenshot);
    window.SwapBuffers();
    if (timeUp) break;

    // Hold the target frame rate where vsync does not (no display sync, or a lower target).
    const int target = engine::Time::targetFrameRate() > 0 ? engine::Time::targetFrameRate() : 60;
    const double spent = std::chrono::duration<double>(Clock::now() - start).count();
    const double spare = 1.0 / target - spent;
    if (spare > 0.001) SDL_Delay(static_cast<Uint32>(spare * 1000.0));
  }
  session.Quit();
  const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
  engine::Log::Info("Window run: " + std::to_string(played) + " frames in " + std::to_string(seconds) + " s (" +
                    std::to_string(seconds > 0 ? played / seconds : 0.0) + " fps)");
  return 0;
}

bool WindowRunner::CaptureScreenshot(GameSession& session, const std::filesystem::path& file, int warmUpFrames) {
  engine::OffscreenRenderer offscreen(engine::Screen::width(), engine::Screen::height());
  if (!offscreen.valid()) {
    engine::Log::Error("Screenshot " + file.string() + ": offscreen rendering is unavailable here");
    return false;
  }
  engine::Engine& engine = session.engine();
  RenderHookGuard guard{engine};
  engine::Renderer::SetCurrent(&offscreen.renderer());
  engine.renderHook = [&] { offscreen.Render(); };
  session.Frames(std::max(0, warmUpFrames));
  engine.renderHook = nullptr;
  if (warmUpFrames <= 0 || session.paused() || session.quit()) offscreen.Render();
  return offscreen.Screenshot(file);
}

int WindowRunner::RunScreenshot(const LaunchOptions& options) {
  GameSession session(options);
  const std::filesystem::path file = options.screenshot.value_or("screenshot.png");
  // Effects in the picture need a little drawn time before it: the last half second.
  // At least one frame, so the first scene is built.
  const int frames = std::max(1, static_cast<int>(std::llround(std::max(0.0, options.seconds.value_or(0.0)) * 60.0)));
  const int warmUp = std::min(frames, 30);
  session.Frames(frames - warmUp);
  const bool written = CaptureScreenshot(session, file, warmUp);
  session.Quit();
  return written ? 0 : 4;
}

}  // namespace app
