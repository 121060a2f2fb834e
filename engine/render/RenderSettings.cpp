#include "engine/render/RenderSettings.h"

namespace engine {

void RenderSettings::Reset() {
  ambientLight = {0.55f, 0.58f, 0.66f, 1.f};
  backgroundTop = {0.53f, 0.78f, 0.98f, 1.f};
  backgroundBottom = {0.93f, 0.96f, 1.f, 1.f};
}

}  // namespace engine
