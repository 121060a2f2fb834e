#pragma once
// Removes its object a set time after it appears: one-shot effects (the tap effect, the
// level-up glow) clean up after themselves, so long sessions do not pile them up.
#include "engine/scene/Component.h"

namespace game {

class TimedDestroy : public engine::Component {
 public:
  explicit TimedDestroy(float seconds = 1.f) : _seconds(seconds) {}

  void Awake() override;

  float seconds() const { return _seconds; }

 private:
  float _seconds;
};

}  // namespace game
