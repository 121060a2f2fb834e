#include "app/WindowRunner.h"

#include <SDL2/SDL_timer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "app/GameSession.h"
#include "app/SessionRecorder.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"

namespace app {
namespace {

// Removes a render hook and the current renderer when a run ends, however it ends.
struct RenderHookGuard {
  engine::Engine& engine;
  ~RenderHookGuard() {
    engine.renderHook = nullptr;
    engine::Renderer::SetCurrent(nullptr);
  }
};

}  // namespace

WindowRunner::Loop::Loop(const LaunchOptions& options, FrameCallback beforeFrame)
    : _options(options), _beforeFrame(std::move(beforeFrame)) {
  if (_options.record && !(_recorder = SessionRecorder::Open(*_options.record, _options, _error))) return;
  // The window first: it sets the screen size that the scenes lay themselves out in.
  _window = std::make_unique<engine::Window>();
  if (!_window->valid()) return;
  _renderer = std::make_unique<engine::Renderer>();
  if (!_renderer->valid()) return;

  // The driver compiles the first frame's shaders now (a tenth of a second or more on a software
  // rasteriser), then the game loads. Both stay on this thread: the mesh library and the
  // engine's current objects are main-thread only.
  _renderer->WarmUp(_window->drawableWidth(), _window->drawableHeight());
  _session = std::make_unique<GameSession>(_options);
  engine::Engine& engine = _session->engine();
  engine::Renderer::SetCurrent(_renderer.get());
  engine.renderHook = [this] {
    _renderer->Render(_window->drawableWidth(), _window->drawableHeight());
    if (_window->screenshotRequested) {
      _window->screenshotRequested = false;
      engine::Renderer::Screenshot(engine::Window::NextScreenshotPath(), _window->drawableWidth(),
                                   _window->drawableHeight());
    }
  };
  _window->onPause = [this](bool paused) {
    const bool was = _session->paused();
    paused ? _session->Pause() : _session->Resume();
    if (_recorder && _session->paused() != was) _recorder->OnPause(paused);
  };
  _window->onQuit = [this] {
    if (_recorder) _recorder->Finish("window closed");
    _session->Quit();
  };
  // Only the window feeds this input (a recording refuses the bot), so it is the player's.
  if (_recorder) engine.input().listener = [this](const engine::InputEvent& event) { _recorder->OnInput(event); };
  _began = _last = Clock::now();
}

WindowRunner::Loop::~Loop() {
  if (!_session) return;
  RenderHookGuard guard{_session->engine()};
  _session->engine().input().listener = nullptr;
  if (_recorder) _recorder->Finish("recording ended");
  _session->Quit();
  const double seconds = std::chrono::duration<double>(Clock::now() - _began).count();
  engine::Log::Info("Window run: " + std::to_string(_played) + " frames in " + std::to_string(seconds) + " s (" +
                    std::to_string(seconds > 0 ? _played / seconds : 0.0) + " fps)");
}

WindowRunner::Loop::Step WindowRunner::Loop::Frame(int pausedWaitMs) {
  GameSession& session = *_session;
  engine::Engine& engine = session.engine();
  if (session.quit()) return Step::Done;
  _window->PollEvents(engine.input());
  if (session.quit()) return Step::Done;
  if (session.paused()) {
    // Standing still: the picture under the pause banner, drawn again only when the window
    // asks (shown, exposed, resized); between events the process sleeps.
    if (!_pauseShown || _window->TakeRedraw()) {
      _renderer->SetBanner("PAUSED", "Press Esc to play");
      _renderer->Render(_window->drawableWidth(), _window->drawableHeight());
      _window->SwapBuffers();
      _pauseShown = true;
    }
    if (pausedWaitMs > 0) _window->WaitEvents(engine.input(), pausedWaitMs);
    _last = Clock::now();
    return Step::Paused;
  }
  if (_pauseShown) {
    _renderer->SetBanner("");
    _pauseShown = false;
  }
  const Clock::time_point start = Clock::now();
  const double realSeconds = std::chrono::duration<double>(start - _last).count();
  _last = start;
  if (_beforeFrame) _beforeFrame(session);
  if (session.quit()) return Step::Done;
  if (_recorder) {
    // Recorded frames last 1/60 s of game time, as headless ones, so the replay matches them.
    _recorder->BeforeFrame();
    engine.Frame(engine::Engine::kHeadlessFrame);
    _recorder->AfterFrame();
  } else {
    engine.Frame(realSeconds);
  }
  ++_played;

  const bool timeUp = _options.seconds && engine.clock().unscaledTime >= *_options.seconds;
  if (timeUp && _options.screenshot)
    engine::Renderer::Screenshot(*_options.screenshot, _window->drawableWidth(), _window->drawableHeight());
  _window->SwapBuffers();
  return timeUp ? Step::Done : Step::Played;
}

int WindowRunner::Run(const LaunchOptions& options, FrameCallback beforeFrame) {
  Loop loop(options, std::move(beforeFrame));
  if (!loop.error().empty()) {
    engine::Log::Error(loop.error());
    return 2;
  }
  if (!loop.valid()) return 3;
  for (;;) {
    const auto start = std::chrono::steady_clock::now();
    const Loop::Step step = loop.Frame(1000);
    if (step == Loop::Step::Done) break;
    if (step == Loop::Step::Paused) continue;

    // Hold the target frame rate where vsync does not (no display sync, or a lower target).
    const int target = engine::Time::targetFrameRate() > 0 ? engine::Time::targetFrameRate() : 60;
    const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double spare = 1.0 / target - spent;
    if (spare > 0.001) SDL_Delay(static_cast<Uint32>(spare * 1000.0));
  }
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
