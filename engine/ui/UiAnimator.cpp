/*
 * Chooses a clip by name, advances its clock in Update and stores the sampled pose for others to
 * read. Play, Stop and Update share the clip reference, the time and the playing flag; while the
 * flag is set, either the index or the built-in pointer names a clip. A finished clip stays
 * selected, so its last pose and name remain until the next Play or Stop.
 */
#include "engine/ui/UiAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
const std::string kNone;
}

UiAnimator& UiAnimator::AddState(UiAnimationClip clip) {
  for (UiAnimationClip& own : _own)
    if (own.name == clip.name) {
      own = std::move(clip);
      return *this;
    }
  _own.push_back(std::move(clip));
  return *this;
}

const UiAnimationClip* UiAnimator::Find(std::string_view name) const {
  // Own states are searched first, so one can stand in for a built-in clip of the same name.
  for (const UiAnimationClip& own : _own)
    if (own.name == name) return &own;
  return UiAnimationClip::BuiltIn(name);
}

bool UiAnimator::HasState(std::string_view name) const { return Find(name) != nullptr; }

void UiAnimator::Play(std::string_view state, int layer, float normalizedTime) {
  if (layer != 0) Log::Warning("UiAnimator: only layer 0 exists; playing '" + std::string(state) + "' there");
  const UiAnimationClip* clip = Find(state);
  if (!clip) {
    Log::Warning("UiAnimator on '" + gameObject().name() + "': no state named '" + std::string(state) + "'");
    Stop();
    return;
  }
  _ownIndex = -1;
  _builtIn = nullptr;
  // An own clip is remembered by index, because AddState can grow the vector and move its
  // elements.
  for (size_t i = 0; i < _own.size(); ++i)
    if (&_own[i] == clip) _ownIndex = static_cast<int>(i);
  if (_ownIndex < 0) _builtIn = clip;
  const float t = std::isfinite(normalizedTime) ? std::max(normalizedTime, 0.f) : 0.f;
  // A start of 0.5 in the 0.3 s "Pulse" begins at 0.15 s; negative or non-finite input starts at
  // 0.
  _time = t * clip->length();
  _playing = true;
  _pose = clip->Sample(_time);
}

void UiAnimator::Stop() {
  _ownIndex = -1;
  _builtIn = nullptr;
  _playing = false;
  _pose = UiPose{};
}

const std::string& UiAnimator::CurrentState() const {
  if (_ownIndex >= 0) return _own[_ownIndex].name;
  return _builtIn ? _builtIn->name : kNone;
}

float UiAnimator::normalizedTime() const {
  const UiAnimationClip* clip = _ownIndex >= 0 ? &_own[_ownIndex] : _builtIn;
  // The clock is not folded for loops, so this passes 1 after the first run through.
  return clip && clip->length() > 0.f ? _time / clip->length() : 0.f;
}

void UiAnimator::Update() {
  if (!_playing) return;
  const UiAnimationClip& clip = _ownIndex >= 0 ? _own[_ownIndex] : *_builtIn;
  _time += (useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * speed;
  _pose = clip.Sample(_time);
  if (!clip.loop && _time >= clip.length()) {
    // Cleared before the listeners run, so a Play from one of them is not undone here.
    _playing = false;
    if (onFinished.listenerCount() > 0) {
      const std::string name = clip.name;  // a listener may add states and move the clips
      onFinished.Invoke(name);
    }
  }
}

}  // namespace engine

