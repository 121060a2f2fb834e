/*
 * Puts the three scene-wide colours back to the values their header initialises them with.
 */
#include "engine/render/RenderSettings.h"

namespace engine {

void RenderSettings::Reset() {
  ambientLight = {0.6f, 0.63f, 0.7f, 1.f};
  backgroundTop = {0.53f, 0.78f, 0.98f, 1.f};
  backgroundBottom = {0.93f, 0.96f, 1.f, 1.f};
}

}  // namespace engine
