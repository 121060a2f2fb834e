#pragma once
// Counts kept for the automation's `state` over the whole run (since launch).
#include <glm/vec3.hpp>

namespace engine {
struct Material;
}

namespace app {

class SessionStats {
 public:
  // Listens to the game's channels; call after they were cleared for a fresh app.
  void Attach();
  void Detach();
  int bricksBroken() const { return _bricksBroken; }

 private:
  void OnBrickBroken(glm::vec3, const engine::Material*, glm::vec3, float);
  int _bricksBroken = 0;
};

}  // namespace app
