#pragma once
// The first-run tutorial of a map: the tap, turn and pinch hints over the middle of the screen
// on a canvas above everything but the fade, and the pointing hands of its last steps, placed
// on the turret-screen, leaderboard and first watch buttons so that they follow them. Nothing
// here takes a tap: the player plays through the hints.
namespace engine {
class Scene;
}

namespace content {

class TutorialContent {
 public:
  static constexpr int kSortingOrder = 60;

  // After the HUD, the leaderboard and the turret screen (the hands sit on their buttons).
  static void Build(engine::Scene& scene);
};

}  // namespace content
