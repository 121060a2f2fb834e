#pragma once
// Runs the game in a window (SDL2 + OpenGL ES 3.0), and renders screenshots of headless runs
// offscreen. The window's pointer events are the frame's input; focus lost, minimising and
// Escape pause the session (it saves), closing the window quits it (it saves).
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/LaunchOptions.h"

namespace engine {
class Renderer;
class Window;
}  // namespace engine

namespace app {

class GameSession;
class SessionRecorder;

class WindowRunner {
 public:
  using FrameCallback = std::function<void(GameSession&)>;

  // Plays in a window until it is closed or the session quits; with options.seconds, quits
  // after that much play; with options.screenshot, writes the last frame there.
  // beforeFrame (optional) runs before every frame, after the window's input is in (autoplay).
  // With options.record, writes the player's input there as a script, each frame 1/60 s of
  // game time as headless, so the script replays to the same state.
  // Exit code: 0; 2 when the recording cannot be written; 3 when no window could be opened
  // (nothing was started, so the caller may run headless instead).
  static int Run(const LaunchOptions& options, FrameCallback beforeFrame = {});

  // --headless --screenshot FILE: plays options.seconds (default 0) of 1/60 s frames, renders
  // the last of them offscreen, writes the PNG and quits through the save path.
  // Exit code: 0; 4 when the picture could not be made or written.
  static int RunScreenshot(const LaunchOptions& options);

  // The session's current scene, rendered offscreen at the screen's size, as a PNG. With
  // warmUpFrames > 0 that many frames are played first with drawing on, so trails and
  // particles are in the picture. False (logged) without EGL/GLES 3 or on a write error.
  static bool CaptureScreenshot(GameSession& session, const std::filesystem::path& file, int warmUpFrames = 0);

  // A window run one frame at a time, for hosts that own the loop and call back once a frame
  // (the browser). Run() is this in a loop with the waiting between frames.
  class Loop {
   public:
    enum class Step { Played, Paused, Done };

    Loop(const LaunchOptions& options, FrameCallback beforeFrame = {});
    ~Loop();  // quits the session (it saves)
    Loop(const Loop&) = delete;
    Loop& operator=(const Loop&) = delete;

    // False when no window could be opened or the recording cannot be written (error() says
    // so); nothing was started then.
    bool valid() const { return _session != nullptr; }
    const std::string& error() const { return _error; }
    // Handles the window's events, then plays one frame; paused, shows the pause banner (drawn
    // once, and again when the window asks) and waits up to pausedWaitMs for an event instead.
    // Done once the run is over.
    Step Frame(int pausedWaitMs = 0);
    GameSession& session() { return *_session; }
    engine::Window& window() { return *_window; }

   private:
    using Clock = std::chrono::steady_clock;
    LaunchOptions _options;
    FrameCallback _beforeFrame;
    std::unique_ptr<engine::Window> _window;
    std::unique_ptr<engine::Renderer> _renderer;
    std::unique_ptr<SessionRecorder> _recorder;  // before the session: it outlasts the last frame
    std::unique_ptr<GameSession> _session;
    std::string _error;
    Clock::time_point _began, _last;
    uint64_t _played = 0;
    bool _pauseShown = false;  // the paused picture is up; drawn again only when the window asks
  };
};

}  // namespace app
