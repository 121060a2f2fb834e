#include "engine/render/MeshBuffers.h"

#include <cstddef>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/render/GlResources.h"
#include "engine/render/VertexAttribute.h"
#include "engine/render/MeshLibrary.h"

namespace engine {

MeshBuffers::~MeshBuffers() {
  for (GpuMesh& m : _meshes) {
    GlResources::DeleteVertexArray(m.vertexArray);
    GlResources::DeleteBuffer(m.vertexBuffer);
    GlResources::DeleteBuffer(m.indexBuffer);
  }
}

const GpuMesh* MeshBuffers::Get(uint32_t meshId) {
  if (meshId < _meshes.size() && _meshes[meshId].vertexArray != 0) return &_meshes[meshId];
  const MeshData* data = MeshLibrary::Get().Find(meshId);
  if (!data || data->indices.empty()) return nullptr;
  if (meshId >= _meshes.size()) _meshes.resize(meshId + 1);
  GpuMesh& m = _meshes[meshId];
  m.vertexArray = GlResources::NewVertexArray();
  m.vertexBuffer = GlResources::NewBuffer();
  m.indexBuffer = GlResources::NewBuffer();
  m.indexCount = static_cast<GLsizei>(data->indices.size());
  glBindVertexArray(m.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
  // Normals as four floats, the layout of the unlit draws' colours (UnlitVertexArray): one
  // vertex layout for the scene program, so a software rasteriser compiles its shader once.
  struct GpuVertex {
    glm::vec3 position;
    glm::vec4 normal;
  };
  std::vector<GpuVertex> vertices;
  vertices.reserve(data->vertices.size());
  for (const MeshVertex& v : data->vertices) vertices.push_back({v.position, glm::vec4(v.normal, 0.f)});
  glBufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(GpuVertex), vertices.data(), GL_STATIC_DRAW);
  EnableFloatAttribute(0, 3, sizeof(GpuVertex), offsetof(GpuVertex, position));
  EnableFloatAttribute(1, 4, sizeof(GpuVertex), offsetof(GpuVertex, normal));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, data->indices.size() * sizeof(uint32_t), data->indices.data(), GL_STATIC_DRAW);
  // The per-instance attributes are pointed at the instance buffer at draw time.
  for (GLuint loc = 2; loc <= 6; ++loc) {
    glEnableVertexAttribArray(loc);
    glVertexAttribDivisor(loc, 1);
  }
  glBindVertexArray(0);
  return &m;
}

}  // namespace engine
