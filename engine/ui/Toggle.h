#pragma once
// An on/off switch: a tap flips isOn and tells onValueChanged. Drawn as a pill with a knob
// that sits right when on.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Toggle : public Selectable {
 public:
  Color onColor{0.3f, 0.85f, 0.45f, 1.f};
  Color offColor{0.55f, 0.56f, 0.66f, 1.f};
  Color knobColor = Colors::White;

  UiEvent<bool> onValueChanged;

  bool isOn() const { return _isOn; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on) { _isOn = on; }

  bool PaintsItself() const override { return true; }
  void Paint(const UiPaintContext& context) override;

 protected:
  void OnClick(glm::vec2 screenPoint) override;

 private:
  bool _isOn = false;
};

}  // namespace engine
