#pragma once
// Runs the timed routines, delayed calls and repeating timers of components.
// Each entry belongs to a component and is due at a point of scaled (or unscaled) time,
// so a time scale of 0 stands scaled entries still. An entry started in a frame never
// runs before the next frame's routine step.
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Clock;
class Component;

class RoutineScheduler {
 public:
  static RoutineScheduler& Get();
  // The scheduler in use, or null when no engine runs (a component may outlive it).
  static RoutineScheduler* Current();
  static void SetCurrent(RoutineScheduler* scheduler);

  enum class Kind { Routine, Invoke };  // routines end on deactivation, invokes only on destroy

  // body returns the wait until its next run, or a negative number to end.
  uint32_t Start(Component* owner, float firstDelay, std::function<float()> body, bool unscaled, Kind kind);
  // An action that runs once. Kept apart from bodies so a small capture needs no extra
  // wrapper, and so no allocation.
  uint32_t StartOnce(Component* owner, float delay, std::function<void()> action, bool unscaled, Kind kind);
  void Stop(uint32_t id);
  void StopOwner(const Component* owner, bool routinesOnly);
  // The frame's routine step: runs every due entry once.
  void Run(const Clock& clock);
  size_t activeCount() const;

 private:
  struct Entry {
    uint32_t id;
    Component* owner;
    double due;
    uint64_t startFrame;
    bool unscaled;
    bool alive;
    Kind kind;
    std::function<float()> body;
    std::function<void()> once;  // set instead of body for a one-time action
  };
  uint32_t Add(Component* owner, float firstDelay, bool unscaled, Kind kind);
  std::vector<Entry> _entries;
  uint32_t _nextId = 1;
};

}  // namespace engine
