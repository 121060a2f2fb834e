#pragma once
// The HUD's left panel: the current map's income-rate row, the earlier maps' rows (made by the
// HUD at the first frame) and the drop-down arrows that show and hide them.
#include "game/ui/InGameUIManager.h"

namespace engine {
class Button;
}

namespace content {

class HudIncomePanel {
 public:
  struct Arrows {
    engine::Button* down = nullptr;  // shows the rows
    engine::Button* up = nullptr;    // hides them
  };
  static Arrows Build(engine::GameObject& canvas, game::InGameUIManager::References& refs);
};

}  // namespace content
