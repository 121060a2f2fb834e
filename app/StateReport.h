#pragma once
// The `state` answer of the automation protocol: what a tester needs to see of the game now.
#include <nlohmann/json.hpp>

namespace engine {
class SceneManager;
}

namespace app {

class GameSession;

class StateReport {
 public:
  static nlohmann::ordered_json Build(GameSession& session);

 private:
  static nlohmann::ordered_json VisibleTexts();
  static nlohmann::ordered_json OpenPanels();
};

}  // namespace app
