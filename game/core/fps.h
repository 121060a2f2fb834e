#pragma once
// Smoothed frame-rate display: the frame time eases a tenth of the way each frame and the
// text shows its inverse rounded up.
#include <string>

#include "engine/scene/Component.h"

namespace game {

class fps : public engine::Component {
 public:
  void Update() override;
  float deltaTime = 0;
  std::string fpsText;
};

}  // namespace game
