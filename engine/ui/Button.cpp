/*
 * Both click paths invoke onClick; only Click checks IsInteractable first.
 */
#include "engine/ui/Button.h"

namespace engine {

bool Button::Click() {
  if (!IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

void Button::OnClick(glm::vec2) { onClick.Invoke(); }

}  // namespace engine
