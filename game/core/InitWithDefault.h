#pragma once
// Starts the engine's online services once and survives scene loads.
#include "engine/scene/Component.h"

namespace game {

class InitWithDefault : public engine::Component {
 public:
  void Awake() override;
  void Start() override;
};

}  // namespace game
