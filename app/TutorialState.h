#pragma once
// The `tutorial` section of `state`: whether the first-run tutorial is in the scene, and its step
// ("waitingForTap", "hints", "turretScreen", "leaderboard", "finished").
#include <nlohmann/json.hpp>

namespace app {

class TutorialState {
 public:
  static nlohmann::ordered_json Build();
};

}  // namespace app
