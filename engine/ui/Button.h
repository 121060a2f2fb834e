#pragma once
// A pressable widget: a press and release over it while it is interactable calls onClick's
// listeners once. Drawn and hit through the Image on its object (and anything below it).
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable {
 public:
  UiEvent<> onClick;

  // Clicks it as a finger would (automation, keyboard): false, doing nothing, when it is not
  // interactable or not shown.
  bool Click();

 protected:
  void OnClick(glm::vec2 screenPoint) override;
};

}  // namespace engine
