#pragma once
// What the HUD shows over the play area now and then: the idle hint, the one-time apology
// panel, and the leaderboard's dark backdrop (the leaderboard's own contents go inside it).
#include "game/ui/InGameUIManager.h"

namespace engine {
class Button;
}

namespace content {

class HudOverlays {
 public:
  struct Buttons {
    engine::Button* apologyClaim = nullptr;
    engine::Button* leaderboardBackdrop = nullptr;
  };
  static Buttons Build(engine::GameObject& canvas, game::InGameUIManager::References& refs);

 private:
  static void BuildIdleHint(engine::GameObject& canvas, game::InGameUIManager::References& refs);
  static engine::Button& BuildApology(engine::GameObject& canvas, game::InGameUIManager::References& refs);
};

}  // namespace content
