/*
 * Connects a component to the scene and to the routine scheduler. Timed calls are started with the
 * component as their owner, which lets StopAllRoutines and the destructor stop them together
 * without keeping a list of ids here.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/RoutineScheduler.h"

namespace engine {

Component::~Component() {
  // Whoever holds the token can tell from this flag that the component is gone.
  _token->alive = false;
  // With no engine running there are no routines left to stop.
  if (RoutineScheduler* scheduler = RoutineScheduler::Current()) scheduler->StopOwner(this, false);
}

Transform& Component::transform() const { return _gameObject->transform(); }

bool Component::isActiveAndEnabled() const { return _enabled && !_destroyed && _gameObject->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  // Stored first, so isActiveAndEnabled already uses the new value while SceneManager reacts.
  _enabled = enabled;
  if (enabled)
    SceneManager::Get().Enable(this);
  else
    SceneManager::Get().Disable(this);
}

RoutineId Component::StartRoutine(float firstDelay, std::function<float()> body, bool unscaled) {
  return RoutineScheduler::Get().Start(this, firstDelay, std::move(body), unscaled, RoutineScheduler::Kind::Routine);
}

RoutineId Component::WaitAndAction(float delay, std::function<void()> action) {
  return RoutineScheduler::Get().StartOnce(this, delay, std::move(action), false, RoutineScheduler::Kind::Routine);
}

RoutineId Component::Invoke(float delay, std::function<void()> action) {
  return RoutineScheduler::Get().StartOnce(this, delay, std::move(action), false, RoutineScheduler::Kind::Invoke);
}

// Wraps the action in a body that returns the period, turning a void callback into the
// float-returning form that Start takes.
RoutineId Component::InvokeRepeating(float firstDelay, float period, std::function<void()> action) {
  return RoutineScheduler::Get().Start(
      this, firstDelay,
      [action = std::move(action), period]() {
        // Calling an empty std::function would throw, so an empty action is skipped and the period
        // is still returned.
        if (action) action();
        return period;
      },
      false, RoutineScheduler::Kind::Invoke);
}

void Component::StopRoutine(RoutineId id) { RoutineScheduler::Get().Stop(id); }

void Component::StopAllRoutines() { RoutineScheduler::Get().StopOwner(this, false); }

}  // namespace engine
