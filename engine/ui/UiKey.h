#pragma once
// One key of an interface animation: the pose at a moment, and the ease that leads to it.
#include "engine/tween/Ease.h"
#include "engine/ui/UiPose.h"

namespace engine {

struct UiKey {
  float time = 0.f;      // seconds from the clip's start
  UiPose pose;
  Ease ease = Ease::Linear;  // of the stretch that ends at this key
};

}  // namespace engine
