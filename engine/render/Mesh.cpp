#include "engine/render/Mesh.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace engine {

const std::string& Mesh::name() const {
  static const std::string none;
  return _data ? _data->name : none;
}

void MeshData::Finish() {
  if (vertices.empty()) return;
  boundsMin = boundsMax = vertices[0].position;
  for (const MeshVertex& v : vertices) {
    boundsMin = glm::min(boundsMin, v.position);
    boundsMax = glm::max(boundsMax, v.position);
  }
  // In the left-handed world a triangle is front-facing (counter-clockwise on screen) when
  // cross(b - a, c - a) points away from its outward normal; generators need not care.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const MeshVertex& a = vertices[indices[i]];
    const MeshVertex& b = vertices[indices[i + 1]];
    const MeshVertex& c = vertices[indices[i + 2]];
    const glm::vec3 faceCross = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::dot(faceCross, a.normal + b.normal + c.normal) > 0.f) std::swap(indices[i + 1], indices[i + 2]);
  }
}

}  // namespace engine
