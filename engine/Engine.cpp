#include "engine/Engine.h"

#include "engine/math/Random.h"

namespace engine {
namespace {
Engine* current = nullptr;
}

Engine::Engine(EngineOptions options) : _options(options), _previous(current) {
  current = this;
  Time::SetCurrent(&_clock);
  Input::SetCurrent(&_input);
  RoutineScheduler::SetCurrent(&_routines);
  SceneManager::SetCurrent(&_scenes);
  TweenManager::SetCurrent(&_tweens);
  PhysicsWorld::SetCurrent(&_physics);
  Random::InitState(options.seed);
}

Engine::~Engine() {
  _scenes.UnloadAll();
  current = _previous;
  if (current) {
    Time::SetCurrent(&current->_clock);
    Input::SetCurrent(&current->_input);
    RoutineScheduler::SetCurrent(&current->_routines);
    SceneManager::SetCurrent(&current->_scenes);
    TweenManager::SetCurrent(&current->_tweens);
    PhysicsWorld::SetCurrent(&current->_physics);
  } else {
    RoutineScheduler::SetCurrent(nullptr);
    TweenManager::SetCurrent(nullptr);
    PhysicsWorld::SetCurrent(nullptr);
  }
}

Engine& Engine::Current() { return *current; }

// The frame. Every step of the game happens inside one of these, in this order:
//
//  1. Input: the platform's events (or the automation's) become this frame's presses,
//     releases and touches, so every reader in the frame sees the same pointer state.
//  2. A pending scene load: the old scene is torn down (OnDisable, OnDestroy) and the new
//     one built (Awake, OnEnable) before anyone updates, so no frame mixes two scenes.
//  3. Start, for components that have not started: after all Awakes of the load, before
//     their first Update.
//  4. Fixed steps of 0.02 s scaled time, as many as the frame's scaled time allows:
//     FixedUpdate, then the physics step and its trigger and collision callbacks.
//     A time scale of 0 runs none.
//  5. Update.
//  6. Timed routines and delayed calls (they see this frame's Update results), then tweens
//     (scaled by scaled time, unscaled by real time).
//  7. LateUpdate: followers (cameras) move after everything they follow has moved.
//  8. Render (window mode only), then the deferred destroys, so nothing destroyed this
//     frame disappears from under a caller that still holds it.
void Engine::Frame(double realSeconds) {
  _clock.BeginFrame(realSeconds);                             // 1 (input was fed before the call)

  _scenes.ApplyPendingLoad();                                 // 2
  _scenes.RunStart();                                         // 3

  _clock.inFixedStep = true;                                  // 4
  while (_clock.TakeFixedStep()) {
    _scenes.RunFixedUpdate();
    _physics.Step(_clock.fixedDeltaTime);
    if (fixedStepHook) fixedStepHook();
  }
  _clock.inFixedStep = false;

  _scenes.RunUpdate();                                        // 5

  _routines.Run(_clock);                                      // 6
  _tweens.Update(_clock.deltaTime, _clock.unscaledDeltaTime);

  _scenes.RunLateUpdate();                                    // 7

  if (renderHook) renderHook();                               // 8
  _scenes.FlushDestroys();
  _input.BeginFrame();  // presses and releases last one frame
}

void Engine::Frames(int n) {
  for (int i = 0; i < n; ++i) Frame(kHeadlessFrame);
}

void Engine::Pause(bool paused) { _scenes.BroadcastPause(paused); }

void Engine::Quit() { _scenes.BroadcastQuit(); }

}  // namespace engine
