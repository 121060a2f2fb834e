#pragma once
// Scene-wide looks: the ambient light and the background gradient behind everything.
// Plain static values; content sets them when it builds a scene.
#include "engine/render/Color.h"

namespace engine {

class RenderSettings {
 public:
  static inline Color ambientLight{0.6f, 0.63f, 0.7f, 1.f};
  static inline Color backgroundTop{0.53f, 0.78f, 0.98f, 1.f};
  static inline Color backgroundBottom{0.93f, 0.96f, 1.f, 1.f};
  // Restores the defaults above (tests, scene changes).
  static void Reset();
};

}  // namespace engine
