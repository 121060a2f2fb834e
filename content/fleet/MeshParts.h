#pragma once
// Small helpers that build the fleet's models out of the mesh library's unit shapes: a child
// with a mesh renderer in a colour of its own, placed, turned and scaled.
#include <string>

#include <glm/vec3.hpp>

#include "engine/render/Color.h"
#include "engine/render/Mesh.h"

namespace engine {
class GameObject;
}

namespace content {

class MeshParts {
 public:
  struct Placement {
    glm::vec3 position{0.f};
    glm::vec3 eulerDegrees{0.f};
    glm::vec3 scale{1.f};
  };

  // A child of parent named name showing mesh in colour (emission makes it glow).
  static engine::GameObject& Add(engine::GameObject& parent, const std::string& name, engine::Mesh mesh,
                                 const Placement& placement, engine::Color colour, float emission = 0.f);

  static engine::Mesh Box();
  static engine::Mesh Cylinder();
  static engine::Mesh Sphere();
  static engine::Mesh Cone();
};

}  // namespace content
