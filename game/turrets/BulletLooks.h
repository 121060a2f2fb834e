#pragma once
// How a map's bullets look: one shape per look (look 0 the unstoppable one, also the special
// turret's; look n the bullet of turret level n), each placed around the bullet's centre, and
// the short trail every bullet leaves.
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/Color.h"
#include "engine/render/Mesh.h"
#include "engine/render/TrailPath.h"

namespace game {

struct BulletLooks {
  struct Look {
    engine::Mesh mesh;
    glm::mat4 shape{1.f};  // the mesh's turn and size in the bullet's own frame
    engine::Color color = engine::Colors::White;
    float emission = 0.f;
  };
  std::vector<Look> looks;
  engine::TrailStyle trail;
};

}  // namespace game
