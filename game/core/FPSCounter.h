#pragma once
// Shows "FPS: " and the inverse of this frame's real duration, rounded to nearest (ties to even).
#include <string>

#include "engine/scene/Component.h"

namespace game {

class FPSCounter : public engine::Component {
 public:
  void Update() override;
  std::string text;
};

}  // namespace game
