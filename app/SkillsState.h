#pragma once
// The "skills" section of the automation's state: the brick counter towards the next skill
// panel, the panel's state and cards, the rotation's place and the running skills' chips;
// and the QA command that sets the counter.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {
class SceneManager;
}

namespace app {

class SkillsState {
 public:
  static nlohmann::ordered_json Build(engine::SceneManager& scenes);
  // Sets the brick counter of the scene's boost HUD; the reason when it cannot.
  static std::optional<std::string> SetCounter(engine::SceneManager& scenes, int counter);
};

}  // namespace app
