/*
 * Enters lights in RenderList<Light> on enabling, and main returns its front entry; disabling and
 * destruction both call Remove.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderList.h"

namespace engine {

Light* Light::main() {
  const auto& lights = RenderList<Light>::items();
  return lights.empty() ? nullptr : lights.front();
}

void Light::OnEnable() { RenderList<Light>::Add(this); }
void Light::OnDisable() { RenderList<Light>::Remove(this); }
Light::~Light() { RenderList<Light>::Remove(this); }

}  // namespace engine
