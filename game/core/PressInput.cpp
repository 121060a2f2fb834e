/*
 * Decides, by platform, whether this frame's press belongs to the interface.
 */
#include "game/core/PressInput.h"

#include "engine/input/Input.h"
#include "engine/platform/PlatformProfile.h"

namespace game {

bool PressInput::IsPressOverUI() {
  using engine::Input;
  if (engine::PlatformProfile::IsMobile()) {
    // Comes first because GetTouch(0) needs a finger.
    if (Input::touchCount() < 1) return true;
    return Input::IsPointerOverUI(Input::GetTouch(0).fingerId);
  }
  return Input::IsPointerOverUI();
}

}  // namespace game
