#pragma once
// The `state` answer of the automation protocol: what a tester needs to see of the game now.
#include <nlohmann/json.hpp>

namespace app {

class GameSession;

class StateReport {
 public:
  static nlohmann::ordered_json Build(GameSession& session);
};

}  // namespace app
