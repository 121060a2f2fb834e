#pragma once
// Plays named interface animations on its widget (see UiAnimationClip for the built-in
// names); callers add states of their own with AddState. Playing a state restarts it from
// the given moment, whatever played before. The pose moves, scales and fades the widget and
// everything below it, visually only. It runs in real time by default, so menus animate
// while the game is frozen. An unknown state is logged and leaves the widget at rest.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/UiAnimationClip.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class UiAnimator : public UiBehaviour {
 public:
  UiAnimator() : UiBehaviour(UiPart::Animator) {}

  bool useUnscaledTime = true;
  float speed = 1.f;
  // Runs when a state that does not loop reaches its end, with the state's name.
  UiEvent<const std::string&> onFinished;

  UiAnimator& AddState(UiAnimationClip clip);  // replaces a state of the same name
  bool HasState(std::string_view name) const;
  void Play(std::string_view state, int layer = 0, float normalizedTime = 0.f);
  void Stop();  // back to rest

  const std::string& CurrentState() const;
  bool IsInState(std::string_view name) const { return CurrentState() == name; }
  bool IsPlaying() const { return _playing; }
  float normalizedTime() const;
  const UiPose& pose() const { return _pose; }

  void Update() override;

 private:
  const UiAnimationClip* Find(std::string_view name) const;

  std::vector<UiAnimationClip> _own;
  // The clip playing: one of _own by index, or a built-in.
  int _ownIndex = -1;
  const UiAnimationClip* _builtIn = nullptr;
  float _time = 0.f;
  bool _playing = false;
  UiPose _pose;
};

}  // namespace engine
