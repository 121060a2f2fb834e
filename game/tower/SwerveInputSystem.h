#pragma once
// Measures the sideways drag of the primary pointer, in pixels moved since the last frame.
// The tower turns by it; it knows nothing of what it drives.
#include "engine/scene/Component.h"

namespace game {

class SwerveInputSystem : public engine::Component {
 public:
  float MoveFactorX() const { return _moveFactorX; }

  void Update() override;

 private:
  float _lastFrameFingerPositionX = 0;
  float _moveFactorX = 0;
};

}  // namespace game
