#pragma once
// Mesh geometry on the CPU side, and the light handle that components hold.
// Mesh data lives in the MeshLibrary for the whole process and never changes once made,
// so a handle stays valid and the renderer can upload each mesh once, by id.
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace engine {

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
};

struct MeshData {
  std::string name;
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;  // triangles, counter-clockwise seen from outside
  glm::vec3 boundsMin{0.f};
  glm::vec3 boundsMax{0.f};
  uint32_t id = 0;  // 1-based, dense: the renderer indexes its GPU buffers by it
  // A cheaper look-alike drawn instead when the finest detail (detailSize, mesh units) would
  // cover fewer than a couple of pixels: a brick's rounding far away is a plain box.
  uint32_t simplerMesh = 0;
  float detailSize = 0.f;
  // A copy of another mesh with a transform built in (MeshLibrary::Reshaped) is drawn as that
  // mesh with drawTransform before the object's own: copies turned every way share one
  // instanced draw call and the source's look-alikes.
  uint32_t drawnAs = 0;
  glm::mat4 drawTransform{1.f};

  // Computes the bounds and turns every triangle to face along its vertex normals.
  void Finish();
};

class Mesh {
 public:
  Mesh() = default;
  explicit Mesh(const MeshData* data) : _data(data) {}

  const MeshData* data() const { return _data; }
  uint32_t id() const { return _data ? _data->id : 0; }
  const std::string& name() const;
  explicit operator bool() const { return _data != nullptr; }
  bool operator==(const Mesh& other) const { return _data == other._data; }

 private:
  const MeshData* _data = nullptr;
};

}  // namespace engine
