/*
 * Rewrites the frame-rate text on each update; a zero duration keeps the previous text and avoids
 * dividing by zero.
 */
#include "game/core/FPSCounter.h"

#include <cmath>

#include "engine/time/Time.h"

namespace game {

void FPSCounter::Update() {
  const float dt = engine::Time::unscaledDeltaTime();
  if (dt > 0) text = "FPS: " + std::to_string(static_cast<int>(std::nearbyint(1.f / dt)));
}

}  // namespace game
