#pragma once
// The engine instance: owns the scenes, the clock, this frame's input and the timed
// routines, and runs the frame. One Engine is current at a time; tests make their own.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"

namespace engine {

struct EngineOptions {
  uint64_t seed = 1;
  bool headless = true;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();

  SceneManager& scenes() { return _scenes; }
  Clock& clock() { return _clock; }
  InputState& input() { return _input; }
  RoutineScheduler& routines() { return _routines; }
  TweenManager& tweens() { return _tweens; }
  PhysicsWorld& physics() { return _physics; }
  const EngineOptions& options() const { return _options; }

  // Runs one frame that lasted realSeconds. Input for the frame must already be fed.
  void Frame(double realSeconds);
  // Runs n frames of the fixed headless length (1/60 s), feeding no input.
  void Frames(int n);
  static constexpr double kHeadlessFrame = 1.0 / 60.0;

  // App life cycle, forwarded to every active component.
  void Pause(bool paused);
  void Quit();

  // Optional steps that other layers plug in. Input is fed before Frame is called (the
  // window runner pumps the platform's events, scripts call InputState), so step 1 has none.
  std::function<void()> fixedStepHook;  // after the physics step
  std::function<void()> renderHook;     // window mode only

 private:
  EngineOptions _options;
  Clock _clock;
  InputState _input;
  RoutineScheduler _routines;
  TweenManager _tweens;
  PhysicsWorld _physics;
  SceneManager _scenes;  // last: its objects are torn down before the systems they use
  Engine* _previous;
};

}  // namespace engine
