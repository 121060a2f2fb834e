#pragma once
// Placed in scenes; does nothing.
#include "engine/scene/Component.h"

namespace game {

class InputManager : public engine::Component {};

}  // namespace game
