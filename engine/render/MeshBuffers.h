#pragma once
// The GPU copies of library meshes, made the first time a mesh is drawn and kept until the
// renderer goes. Indexed by mesh id. Needs the renderer's GL context.
#include <GLES3/gl3.h>
#include <cstdint>
#include <vector>

namespace engine {

struct GpuMesh {
  GLuint vertexArray = 0;
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;
  GLsizei indexCount = 0;
};

class MeshBuffers {
 public:
  MeshBuffers() = default;
  ~MeshBuffers();
  MeshBuffers(const MeshBuffers&) = delete;
  MeshBuffers& operator=(const MeshBuffers&) = delete;

  // The mesh's buffers, uploaded now if needed; null for an unknown or empty mesh.
  const GpuMesh* Get(uint32_t meshId);

 private:
  std::vector<GpuMesh> _meshes;  // [id]
};

}  // namespace engine
