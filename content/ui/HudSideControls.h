#pragma once
// The HUD's side controls: privacy, vibration, leaderboard and turret-screen buttons down the
// right, and the previous-map and next-map buttons low on the left and right edges.
#include "game/ui/InGameUIManager.h"

namespace engine {
class Button;
}

namespace content {

class HudSideControls {
 public:
  // Returns the button over the vibration switch (a press toggles it through the HUD).
  static engine::Button& Build(engine::GameObject& canvas, game::InGameUIManager::References& refs);

 private:
  static void BuildMapButtons(engine::GameObject& canvas, game::InGameUIManager::References& refs);
};

}  // namespace content
