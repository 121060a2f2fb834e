#pragma once
// The `leaderboard` section of `state`: the player's saved rank and the neighbours' names now
// on the panel.
#include <nlohmann/json.hpp>

namespace app {

class LeaderboardState {
 public:
  static nlohmann::ordered_json Build();
};

}  // namespace app
