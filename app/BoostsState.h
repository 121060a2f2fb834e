#pragma once
// The "boosts" and "popups" sections of the automation's state: each offer of the boost
// panel with its phase and timers, and which offer pop-up is open or waiting.
#include <nlohmann/json.hpp>

namespace engine {
class SceneManager;
}

namespace app {

class BoostsState {
 public:
  static nlohmann::ordered_json Boosts(engine::SceneManager& scenes);
  static nlohmann::ordered_json PopUps(engine::SceneManager& scenes);
};

}  // namespace app
