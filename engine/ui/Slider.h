#pragma once
// A value between minValue and maxValue, shown as a track filled up to a knob. A press or a
// drag sets the value from the pointer's place along the track (rounded with wholeNumbers);
// with tapToggles a tap instead flips between the two ends, the switch use (0 or 1).
// onValueChanged runs whenever the value really changes, except through SetValueWithoutNotify.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Slider : public Selectable {
 public:
  float minValue = 0.f;
  float maxValue = 1.f;
  bool wholeNumbers = false;
  bool tapToggles = false;
  Color trackColor{0.16f, 0.17f, 0.3f, 0.9f};
  Color fillColor{0.3f, 0.85f, 0.45f, 1.f};
  Color handleColor = Colors::White;

  UiEvent<float> onValueChanged;

  float value() const { return _value; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float normalizedValue() const;

  bool PaintsItself() const override { return true; }
  void Paint(const UiPaintContext& context) override;

 protected:
  void OnPointerDown(glm::vec2 screenPoint) override;
  void OnPointerDrag(glm::vec2 screenPoint) override;
  void OnClick(glm::vec2 screenPoint) override;

 private:
  float Clean(float value) const;
  void SetFromPointer(glm::vec2 screenPoint);

  float _value = 0.f;
};

}  // namespace engine
