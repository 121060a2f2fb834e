/*
 * Turns presses, drags and releases into a held state, a press-scale tween and the subclass hooks.
 * A press has to come first, since drag and release return at once while _pressed is false.
 * Interactability is worked out afresh on each query, so the tint follows a group's change without
 * being told.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool Selectable::IsInteractable() const {
  if (!interactable || !isActiveAndEnabled() || IsDestroyed()) return false;
  // The walk starts at the widget's own object, so a group on that object counts too.
  for (const Transform* t = &transform(); t; t = t->parent()) {
    const RectTransform* node = ExactComponent<RectTransform>(t->gameObject());
    if (node && node->group() && !node->group()->interactable) return false;
  }
  return true;
}

Color Selectable::StateColor() const {
  if (!IsInteractable()) return disabledColor;
  return _pressed && _over ? pressedColor : normalColor;
}

void Selectable::ScaleTo(float scale, float duration, bool overshoot) {
  // The old tween goes first, or both would write _pressScale.
  _pressTween.Kill();
  if (!TweenManager::Current() || duration <= 0.f) {
    _pressScale = scale;
    return;
  }
  _pressTween = Tweens::Value<float>(_pressScale, scale, duration, [this](float v) { _pressScale = v; }, &gameObject())
                    .SetEase(overshoot ? Ease::OutBack : Ease::OutQuad)
                    .SetUpdate(true);
}

void Selectable::PointerDown(glm::vec2 p) {
  _pressed = _over = true;
  ScaleTo(pressedScale, 0.06f, false);
  OnPointerDown(p);
}

void Selectable::PointerDrag(glm::vec2 p, bool over) {
  if (!_pressed) return;
  if (over != _over) ScaleTo(over ? pressedScale : 1.f, 0.08f, false);
  _over = over;
  OnPointerDrag(p);
}

void Selectable::PointerUp(glm::vec2 p, bool over) {
  if (!_pressed) return;
  _pressed = _over = false;
  ScaleTo(1.f, 0.18f, true);
  // The held state is already cleared here, so OnClick sees a released widget.
  if (over && IsInteractable()) OnClick(p);
}

void Selectable::OnWidgetDisable() {
  _pressTween.Kill();
  _pressScale = 1.f;
  _pressed = _over = false;
}

}  // namespace engine
