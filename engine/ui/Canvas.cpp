/*
 * Works out the scale between screen pixels and canvas units, and keeps the canvas in UiRegistry
 * while it is enabled. size and RootPlacement both go through ScaleFactorFor, so they agree for
 * the same screen.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/UiRegistry.h"

namespace engine {

float Canvas::ScaleFactorFor(glm::vec2 screen) const {
  if (scaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor > 0.f ? constantScaleFactor : 1.f;
  if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f || screen.x <= 0.f || screen.y <= 0.f) return 1.f;
  const float sx = screen.x / referenceResolution.x, sy = screen.y / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand: return std::min(sx, sy);
    case ScreenMatchMode::Shrink: return std::max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight: {
      const float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
      // Blends in log space so that opposite ratios cancel: sx 2 and sy 0.5 at m 0.5 give 1, where
      // a plain average would give 1.25.
      return std::exp2(std::log2(sx) * (1.f - m) + std::log2(sy) * m);
    }
  }
  return 1.f;
}

float Canvas::scaleFactor() const { return ScaleFactorFor({float(Screen::width()), float(Screen::height())}); }

glm::vec2 Canvas::size() const {
  const glm::vec2 screen{float(Screen::width()), float(Screen::height())};
  return screen / ScaleFactorFor(screen);
}

UiPlacement Canvas::RootPlacement(glm::vec2 screen) const { return UiPlacement::Screen(screen, ScaleFactorFor(screen)); }

// Disabled canvases further up do not count, so the answer can change when one is switched.
bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (const Canvas* outer = ExactComponent<Canvas>(t->gameObject()); outer && outer->enabled()) return false;
  return true;
}

void Canvas::OnEnable() { UiRegistry::Add(this); }
void Canvas::OnDisable() { UiRegistry::Remove(this); }
// Covers destruction without a prior OnDisable, so the registry keeps no dangling pointer.
Canvas::~Canvas() { UiRegistry::Remove(this); }

}  // namespace engine
