#include "game/tower/SwerveInputSystem.h"

#include <cmath>

#include "engine/input/Input.h"

namespace game {

void SwerveInputSystem::Update() {
  using engine::Input;
  const float x = Input::mousePosition().x;
  if (Input::GetMouseButtonDown(0)) {
    // A press starts from rest: the last drag's move must not leak into it.
    _lastFrameFingerPositionX = x;
    _moveFactorX = 0;
  } else if (Input::GetMouseButton(0)) {
    if (!std::isfinite(x)) return;  // a broken pointer reading turns nothing
    _moveFactorX = x - _lastFrameFingerPositionX;
    _lastFrameFingerPositionX = x;
  } else if (Input::GetMouseButtonUp(0)) {
    _moveFactorX = 0;
  }
}

}  // namespace game
