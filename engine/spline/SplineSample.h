#pragma once
// What a path gives back for one place along it: where it is, which way the path runs
// there (unit forward), its unit up, and the place as a fraction of the path's length.
#include <glm/glm.hpp>

namespace engine {

struct SplineSample {
  glm::vec3 position{0.f};
  glm::vec3 forward{0.f, 0.f, 1.f};
  glm::vec3 up{0.f, 1.f, 0.f};
  double percent = 0.0;
};

}  // namespace engine
