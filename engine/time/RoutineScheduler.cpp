#include "engine/time/RoutineScheduler.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace engine {
namespace {
RoutineScheduler* current = nullptr;
}

RoutineScheduler& RoutineScheduler::Get() { return *current; }
RoutineScheduler* RoutineScheduler::Current() { return current; }
void RoutineScheduler::SetCurrent(RoutineScheduler* scheduler) { current = scheduler; }

uint32_t RoutineScheduler::Add(Component* owner, float firstDelay, bool unscaled, Kind kind) {
  const uint32_t id = _nextId++;
  const Clock& clock = Time::clock();
  const double now = unscaled ? clock.unscaledTime : clock.time;
  _entries.push_back({id, owner, now + std::max(0.f, firstDelay), clock.frameCount, unscaled, true, kind, {}, {}});
  return id;
}

uint32_t RoutineScheduler::Start(Component* owner, float firstDelay, std::function<float()> body, bool unscaled,
                                 Kind kind) {
  const uint32_t id = Add(owner, firstDelay, unscaled, kind);
  _entries.back().body = std::move(body);
  return id;
}

uint32_t RoutineScheduler::StartOnce(Component* owner, float delay, std::function<void()> action, bool unscaled,
                                     Kind kind) {
  const uint32_t id = Add(owner, delay, unscaled, kind);
  _entries.back().once = std::move(action);
  return id;
}

void RoutineScheduler::Stop(uint32_t id) {
  for (auto& e : _entries)
    if (e.id == id) e.alive = false;
}

void RoutineScheduler::StopOwner(const Component* owner, bool routinesOnly) {
  for (auto& e : _entries)
    if (e.owner == owner && (!routinesOnly || e.kind == Kind::Routine)) e.alive = false;
}

void RoutineScheduler::Run(const Clock& clock) {
  const uint64_t frame = clock.frameCount;
  // Entries added while running wait: they carry this frame as their start frame.
  const size_t count = _entries.size();
  for (size_t i = 0; i < count; ++i) {
    if (!_entries[i].alive || _entries[i].startFrame >= frame) continue;
    const double now = _entries[i].unscaled ? clock.unscaledTime : clock.time;
    if (now + 1e-6 < _entries[i].due) continue;  // tolerance for summed float frame times
    // Bodies and actions may start or stop entries (and so grow the vector): each runs from a
    // moved-out copy, and the entry is looked up again afterwards.
    if (_entries[i].once) {
      std::function<void()> action = std::move(_entries[i].once);
      _entries[i].alive = false;
      action();
      continue;
    }
    std::function<float()> body = std::move(_entries[i].body);
    const float next = body ? body() : -1.f;
    Entry& e = _entries[i];
    if (!e.alive || next < 0.f) {
      e.alive = false;
      continue;
    }
    e.body = std::move(body);
    e.due = now + next;
    e.startFrame = frame;  // a zero wait still means "next frame"
  }
  _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.alive; }),
                 _entries.end());
}

size_t RoutineScheduler::activeCount() const {
  return static_cast<size_t>(std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.alive; }));
}

}  // namespace engine
