#pragma once
// One run of the game: owns the app's context (its services, set up from the launch options)
// and the engine with the game's build, and plays frames. Window and headless runs, the automation
// protocol and the tests all drive the game through this class.
#include <functional>
#include <glm/vec2.hpp>
#include <memory>

#include "app/AppContext.h"
#include "app/LaunchOptions.h"
#include "app/SessionStats.h"
#include "engine/Engine.h"

namespace app {

class GameSession {
 public:
  explicit GameSession(const LaunchOptions& options);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  engine::Engine& engine() { return *_engine; }
  const LaunchOptions& options() const { return _options; }
  AppContext& context() { return _context; }

  // Headless frames of 1/60 s, each after the before-frame hook (the autoplay bot), if any.
  void Frames(int n);
  using FrameHook = std::function<void(GameSession&)>;
  void SetBeforeFrame(FrameHook hook) { _beforeFrame = std::move(hook); }
  void Advance(double seconds);
  // A press in one frame and the release in the next, at a point of the 540 x 960 reference screen.
  void Tap(glm::vec2 referencePoint);
  // The same at a point of the real screen, in pixels.
  void TapScreen(glm::vec2 screenPoint);
  // One finger pressed at from, moved evenly to to over seconds of frames, then lifted
  // (reference points).
  void Drag(glm::vec2 from, glm::vec2 to, double seconds);
  // Two fingers on a level line through the screen's centre, moved evenly over seconds of
  // frames until they are spread reference pixels further apart (closer when negative).
  // Returns false, doing nothing, when the fingers would leave the screen.
  bool Pinch(float spread, double seconds);
  glm::vec2 ToScreen(glm::vec2 referencePoint) const;

  // The app's life cycle: pausing and quitting save through the game's own paths.
  void Pause();
  void Resume();
  void Quit();
  bool paused() const { return _paused; }
  bool quit() const { return _quit; }
  // Asked between frames: when it answers true, running frames stop early (a stop signal).
  void SetStopCheck(bool (*stopCheck)()) { _stopCheck = stopCheck; }
  bool stopping() const { return _stopCheck && _stopCheck(); }
  const SessionStats& stats() const { return _stats; }

 private:
  LaunchOptions _options;
  AppContext _context;  // outlives the engine: the scenes save through its services
  std::unique_ptr<engine::Engine> _engine;
  SessionStats _stats;
  FrameHook _beforeFrame;
  bool _paused = false;
  bool _quit = false;
  bool (*_stopCheck)() = nullptr;
};

}  // namespace app
