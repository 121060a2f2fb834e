#pragma once
// The end-of-level screen of a map: a gift reveal with the continue button for a win, a
// restart panel for a loss, both hidden until the end-game animation opens them. Built into
// the HUD's canvas, over the HUD.
namespace engine {
class GameObject;
}

namespace content {

class EndGameContent {
 public:
  static constexpr float kGiftSeconds = 1.2f;  // the reveal's fill from 0 to 100 %
  static void Build(engine::GameObject& canvas);
};

}  // namespace content
