/*
 * Plays named states on up to eight layers and calls back at set moments. Play, triggers and exit
 * transitions all lead to Enter, which restarts a layer's clock and raises its serial. Each Update
 * first takes triggers, then lets Step advance every playing layer by scaled time, fire the events
 * it passed and follow an exit. States are never removed, so the indexes held by layers and
 * transitions stay valid. Callbacks may play or register states while an update runs, hence the
 * serial checks and the repeated lookups into _states.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Shorter states would make a frame hold thousands of passes.
constexpr float kMinLength = 1e-3f;
// Passes of a looping state whose events fire in one frame; older ones are skipped.
constexpr int kMaxPassesPerFrame = 100;
// CurrentState returns a reference, so its answer for an idle layer needs an object that outlives
// the call.
const std::string kNoState;
}  // namespace

// The unsigned arithmetic wraps on overflow by design; the final cast can give a negative
// identifier, so no sign or range may be read into it.
int Animator::StringToHash(std::string_view name) {
  uint32_t hash = 2166136261u;  // FNV-1a
  for (char c : name) {
    hash ^= static_cast<uint8_t>(c);
    hash *= 16777619u;
  }
  return static_cast<int>(hash);
}

Animator::Animator() {
  _states.reserve(8);
  _triggers.reserve(8);
}

int Animator::FindState(std::string_view name) const {
  for (size_t i = 0; i < _states.size(); ++i)
    if (_states[i].name == name) return static_cast<int>(i);
  return -1;
}

bool Animator::HasState(std::string_view stateName) const { return FindState(stateName) >= 0; }

Animator& Animator::AddState(std::string name, float lengthSeconds, bool loop) {
  // Written as a negated comparison so that NaN fails it too.
  if (!(lengthSeconds >= kMinLength) || std::isinf(lengthSeconds)) {
    Log::Warning("Animator: state '" + name + "' needs a finite length; " + std::to_string(kMinLength) + " s is used");
    lengthSeconds = kMinLength;
  }
  const int existing = FindState(name);
  // Updating in place keeps the index, the events and the exit, so transitions registered earlier
  // still point at this state.
  if (existing >= 0) {
    _states[existing].length = lengthSeconds;
    _states[existing].loop = loop;
    return *this;
  }
  State state;
  state.hash = StringToHash(name);
  state.name = std::move(name);
  state.length = lengthSeconds;
  state.loop = loop;
  _states.push_back(std::move(state));
  return *this;
}

Animator& Animator::AddEvent(std::string_view stateName, float normalizedTime, std::function<void()> callback) {
  const int index = FindState(stateName);
  if (index < 0 || !callback) {
    Log::Warning("Animator: event for unknown state '" + std::string(stateName) + "' (or without a callback) ignored");
    return *this;
  }
  if (!(normalizedTime >= 0.f && normalizedTime <= 1.f)) {
    Log::Warning("Animator: event moment of state '" + std::string(stateName) + "' must lie in 0..1; clamped");
    normalizedTime = std::isnan(normalizedTime) ? 0.f : std::clamp(normalizedTime, 0.f, 1.f);
  }
  auto& events = _states[index].events;
  // After the events of the same moment, so those fire in the order they were added.
  auto at = std::upper_bound(events.begin(), events.end(), normalizedTime,
                             [](float t, const Event& e) { return t < e.at; });
  events.insert(at, Event{normalizedTime, std::move(callback)});
  return *this;
}

Animator& Animator::AddTransition(std::string_view fromState, std::string_view trigger, std::string_view toState) {
  // -1 stands both for "any state" and for FindState's "not found", so the check below compares
  // the name again to tell them apart.
  const int from = fromState == kAnyState ? -1 : FindState(fromState);
  const int to = FindState(toState);
  if ((from < 0 && fromState != kAnyState) || to < 0) {
    Log::Warning("Animator: transition " + std::string(fromState) + " -> " + std::string(toState) +
                 " names an unknown state; ignored");
    return *this;
  }
  _transitions.push_back(Transition{from, StringToHash(trigger), to});
  return *this;
}

Animator& Animator::AddExitTransition(std::string_view fromState, std::string_view toState) {
  const int from = FindState(fromState);
  const int to = FindState(toState);
  if (from < 0 || to < 0) {
    Log::Warning("Animator: exit transition " + std::string(fromState) + " -> " + std::string(toState) +
                 " names an unknown state; ignored");
    return *this;
  }
  _states[from].exitTo = to;
  return *this;
}

Animator& Animator::SetDefaultState(std::string_view stateName) {
  Play(stateName, 0, 0.f);
  return *this;
}

bool Animator::ValidLayer(int layer, const char* operation) const {
  if (layer >= 0 && layer < kMaxLayers) return true;
  Log::Warning(std::string("Animator: ") + operation + " on layer " + std::to_string(layer) + ", which does not exist");
  return false;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  if (!ValidLayer(layer, "Play")) return;
  const int state = FindState(stateName);
  if (state < 0) {
    Log::Warning("Animator: no state '" + std::string(stateName) + "' to play; the current state goes on");
    return;
  }
  // Values above 1 are kept: 1.5 on a 2 s state starts 3 s in. A looping state is then halfway
  // through its second pass; a one-shot state is past its end, fires nothing and takes its exit at
  // the next step.
  if (!(normalizedTime >= 0.f) || std::isinf(normalizedTime)) normalizedTime = 0.f;
  Enter(layer, state, normalizedTime);
}

// Callers have already checked the layer and the state index. The serial grows even when the same
// state is entered again, so a restart is noticed as well as a switch.
void Animator::Enter(int layer, int state, float normalizedTime) {
  Layer& l = _layers[layer];
  l.state = state;
  l.time = normalizedTime * _states[state].length;
  l.fresh = true;
  ++l.serial;
  _layerCount = std::max(_layerCount, layer + 1);
}

void Animator::SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }

// Setting a trigger that is already set changes nothing: two calls before the next Update cause
// one transition.
void Animator::SetTrigger(int id) {
  if (std::find(_triggers.begin(), _triggers.end(), id) == _triggers.end()) _triggers.push_back(id);
}

void Animator::ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }

void Animator::ResetTrigger(int id) { std::erase(_triggers, id); }

void Animator::SetSpeed(float speed) {
  if (!std::isfinite(speed)) {
    Log::Warning("Animator: speed must be finite; 1 is used");
    speed = 1.f;
  }
  // A negative speed becomes 0, which freezes time but still lets triggers switch states.
  _speed = std::max(speed, 0.f);
}

const std::string& Animator::CurrentState(int layer) const {
  if (layer < 0 || layer >= kMaxLayers || _layers[layer].state < 0) return kNoState;
  return _states[_layers[layer].state].name;
}

bool Animator::IsInState(std::string_view stateName, int layer) const { return CurrentState(layer) == stateName; }

// A one-shot state without an exit keeps counting after its end, so this can grow well past 1 for
// it too.
float Animator::normalizedTime(int layer) const {
  if (layer < 0 || layer >= kMaxLayers || _layers[layer].state < 0) return 0.f;
  return _layers[layer].time / _states[_layers[layer].state].length;
}

void Animator::Update() {
  // Before the time check, so triggers switch states even at time scale 0; the new state then
  // waits at its start.
  TakeTriggers();
  const float dt = Time::deltaTime() * _speed;
  if (!(dt > 0.f)) return;  // time scale 0: frozen
  // _layerCount is read on each turn, so a higher layer first played by a callback is stepped in
  // this same update.
  for (int layer = 0; layer < _layerCount; ++layer)
    if (_layers[layer].state >= 0) Step(layer, dt);
}

// Gives each layer at most one transition per update. A trigger is used up by the first layer that
// can take it, lower layers first, and within a pass the transition registered earliest wins.
void Animator::TakeTriggers() {
  if (_triggers.empty()) return;
  for (int layer = 0; layer < _layerCount; ++layer) {
    const int current = _layers[layer].state;
    if (current < 0) continue;
    // Transitions from any state win over those from the current one.
    for (int pass = 0; pass < 2; ++pass) {
      bool taken = false;
      for (const Transition& t : _transitions) {
        // Pass 0 looks only at "any state" transitions, pass 1 only at those leaving the current
        // state.
        if ((pass == 0) != (t.from == -1) || (pass == 1 && t.from != current)) continue;
        auto set = std::find(_triggers.begin(), _triggers.end(), t.trigger);
        if (set == _triggers.end()) continue;
        _triggers.erase(set);
        Enter(layer, t.to, 0.f);
        taken = true;
        break;
      }
      if (taken) break;
    }
  }
}

void Animator::Step(int layer, float dt) {
  const uint32_t serial = _layers[layer].serial;
  const State& state = _states[_layers[layer].state];
  const float from = _layers[layer].time / state.length;
  _layers[layer].time += dt;
  const float to = _layers[layer].time / state.length;
  const bool includeFrom = _layers[layer].fresh;
  // Cleared before the callbacks run: one that enters a state sets it again, and that must last
  // until the next step.
  _layers[layer].fresh = false;
  if (!FireEvents(layer, from, to, includeFrom)) return;
  if (_layers[layer].serial != serial) return;
  // Looked up again because a callback that adds a state can make the vector reallocate, leaving
  // the reference above dangling.
  const State& now = _states[_layers[layer].state];
  // Time beyond the end is dropped: at 1.2 passes the next state still starts from 0.
  if (!now.loop && to >= 1.f && now.exitTo >= 0) Enter(layer, now.exitTo, 0.f);
}

// Covers the moments after from up to and including to, so an event exactly on a frame boundary
// fires once. Example: a looping 0.5 s state at 0.45 s with a step of 0.1 s goes from 0.9 to 1.1;
// an event at 0.95 fires in pass 0, then one at 0.05 fires in pass 1 as moment 1.05.
bool Animator::FireEvents(int layer, float from, float to, bool includeFrom) {
  const int stateIndex = _layers[layer].state;
  const uint32_t serial = _layers[layer].serial;
  const bool loop = _states[stateIndex].loop;
  int firstPass = static_cast<int>(std::floor(from));
  const int lastPass = loop ? static_cast<int>(std::floor(to)) : 0;
  if (!loop && firstPass > 0) return true;  // a finished one-shot state has no moments left
  if (lastPass - firstPass >= kMaxPassesPerFrame) {
    // From 0 to 250.5, passes 151 to 250 remain. The range now begins exactly on pass 151, so
    // includeFrom lets its event at moment 0 fire.
    firstPass = lastPass - kMaxPassesPerFrame + 1;
    from = static_cast<float>(firstPass);
    includeFrom = true;
  }
  for (int pass = firstPass; pass <= lastPass; ++pass) {
    for (size_t i = 0; i < _states[stateIndex].events.size(); ++i) {
      const float moment = static_cast<float>(pass) + _states[stateIndex].events[i].at;
      const bool passed = moment > from || (includeFrom && moment == from);
      if (!passed || moment > to) continue;
      // Moved out while it runs (no copy, so no allocation per shot), then put back; a
      // callback that registers more events only shifts where it goes back to.
      auto& events = _states[stateIndex].events;
      std::function<void()> callback = std::move(events[i].callback);
      events[i].callback = nullptr;
      callback();
      // Fetched again, since the callback may have added a state and moved the whole vector.
      auto& after = _states[stateIndex].events;
      for (auto& e : after)
        if (!e.callback) {
          e.callback = std::move(callback);
          break;
        }
      // The remaining moments belong to the state that was left or restarted. This comes after the
      // callback is back in its slot, so it can fire on a later pass.
      if (_layers[layer].serial != serial) return false;
    }
  }
  return true;
}

}  // namespace engine
