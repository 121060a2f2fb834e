#pragma once
// Base of the widgets a finger presses (buttons, sliders, toggles). The EventSystem hands it
// presses and releases; it shows its state by tinting the graphic on its own object (pressed:
// darker, not interactable: greyer) and by shrinking a little while held (a short unscaled
// tween, so it also plays while the game is frozen). The press scale is visual only: it does
// not touch the Transform, so callers' scale tweens on the same object keep working.
#include <glm/vec2.hpp>

#include "engine/render/Color.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiPaintContext.h"

namespace engine {

class EventSystem;

class Selectable : public UiBehaviour {
 public:
  bool interactable = true;
  Color normalColor = Colors::White;
  Color pressedColor{0.82f, 0.82f, 0.86f, 1.f};
  Color disabledColor{0.78f, 0.78f, 0.8f, 1.f};
  float pressedScale = 0.92f;

  // Interactable, enabled, shown, and no CanvasGroup above it says otherwise.
  bool IsInteractable() const;
  bool IsPressed() const { return _pressed; }
  // Tint for its own graphic in its present state.
  Color StateColor() const;
  float visualScale() const { return _pressScale; }

  // Widgets that draw themselves (sliders, toggles) paint here; they are then hit-test
  // targets of their own. Buttons are drawn and hit through their Image.
  virtual bool PaintsItself() const { return false; }
  virtual void Paint(const UiPaintContext& context) {}

 protected:
  Selectable() : UiBehaviour(UiPart::Selectable) {}
  // The pointer's events, from the EventSystem (press only reaches an interactable widget).
  virtual void OnPointerDown(glm::vec2 screenPoint) {}
  virtual void OnPointerDrag(glm::vec2 screenPoint) {}
  // A press and release over the same interactable widget.
  virtual void OnClick(glm::vec2 screenPoint) {}
  void OnWidgetDisable() override;

 private:
  friend class EventSystem;
  void PointerDown(glm::vec2 screenPoint);
  void PointerDrag(glm::vec2 screenPoint, bool over);
  void PointerUp(glm::vec2 screenPoint, bool over);
  void ScaleTo(float scale, float duration, bool overshoot);

  Tween _pressTween;
  float _pressScale = 1.f;
  bool _pressed = false;  // held by a finger that started on it
  bool _over = false;     // and that finger is over it now
};

}  // namespace engine
