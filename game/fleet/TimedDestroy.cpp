#include "game/fleet/TimedDestroy.h"

#include <cmath>

#include "engine/scene/GameObject.h"

namespace game {

void TimedDestroy::Awake() {
  const float seconds = std::isfinite(_seconds) && _seconds > 0.f ? _seconds : 0.f;
  // An invoke, not a routine: it runs even if the effect's object is switched off meanwhile.
  Invoke(seconds, [this] { engine::GameObject::Destroy(&gameObject()); });
}

}  // namespace game
