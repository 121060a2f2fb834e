/*
 * Averages unscaled frame time, so slowing or pausing game time does not distort the shown rate.
 */
#include "game/core/fps.h"

#include <cmath>

#include "engine/time/Time.h"

namespace game {

void fps::Update() {
  deltaTime += (engine::Time::unscaledDeltaTime() - deltaTime) * 0.1f;
  // Avoids dividing by zero before any time has passed; 0.016 gives 62.5, shown as 63.
  if (deltaTime > 0) fpsText = std::to_string(static_cast<int>(std::ceil(1.f / deltaTime)));
}

}  // namespace game
