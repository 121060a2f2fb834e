#pragma once
// The top of the HUD: the money pill (which also carries the HUD component and its
// "MoneyFade" animation) and the level label under it.
#include "game/ui/InGameUIManager.h"

namespace content {

class HudTopBar {
 public:
  // Returns the money pill's object.
  static engine::GameObject& Build(engine::GameObject& canvas, game::InGameUIManager::References& refs);
};

}  // namespace content
