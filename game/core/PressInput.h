#pragma once
// Where the press of this frame is, as the game's components that read it agree.

namespace game {

struct PressInput {
  // Whether the press is over the interface: the first finger on a phone, the mouse
  // elsewhere. A phone with no finger down counts as over it: there is no press to act on.
  static bool IsPressOverUI();
};

}  // namespace game
