#pragma once
// The leaderboard inside its backdrop: the three rivals the player can watch, the neighbours
// above and below the player, a close button, a rank badge on the HUD's leaderboard button and
// the black cover that fades in before the spectator scene. Its controller sits on an object
// of the HUD canvas that stays on, so the rank moves while the panel is closed.
#include "game/ui/InGameUIManager.h"

namespace engine {
class Scene;
}

namespace content {

class LeaderboardContent {
 public:
  static constexpr int kFadeSortingOrder = 200;  // the cover goes over everything
  static constexpr int kNeighbours = 4;

  // panel: the backdrop's object, shown and hidden by the controller.
  static void Build(engine::Scene& scene, engine::GameObject& canvas, engine::GameObject& panel,
                    const game::InGameUIManager::References& hud);
};

}  // namespace content
