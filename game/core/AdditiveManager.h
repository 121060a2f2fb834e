#pragma once
// Loads the scene "Additive Scene" on top of the loaded scenes when created.
#include "engine/scene/Component.h"

namespace game {

class AdditiveManager : public engine::Component {
 public:
  void Awake() override;
};

}  // namespace game
