#pragma once
// Collects this frame's mesh instances grouped by mesh, then draws each group with one
// instanced call. Buffers keep their capacity between frames, so a steady frame allocates nothing.
#include <GLES3/gl3.h>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

class MeshBuffers;

struct InstanceData {
  glm::vec4 row0, row1, row2;  // the affine model matrix, by rows
  Color color;
  glm::vec4 extra;  // x = emission, y = distance along the view (for sorting)
};

class InstanceBatcher {
 public:
  InstanceBatcher();
  ~InstanceBatcher();
  InstanceBatcher(const InstanceBatcher&) = delete;
  InstanceBatcher& operator=(const InstanceBatcher&) = delete;

  void Clear();
  void Add(uint32_t meshId, const glm::mat4& model, const Color& color, float emission, float viewDepth = 0.f);
  int instanceCount() const { return _count; }
  // Orders every group nearest first (opaque: hidden pixels fail the depth test before shading)
  // or farthest first (blended: what is behind shows through).
  void SortByDepth(bool nearestFirst);
  // Uploads and draws every group with the mesh program in use; returns the draw calls made.
  int Draw(MeshBuffers& meshes, int& triangles);

 private:
  std::vector<std::vector<InstanceData>> _groups;  // [mesh id]
  std::vector<uint32_t> _used;                      // mesh ids with instances this frame
  std::vector<InstanceData> _staging;
  GLuint _buffer = 0;
  size_t _bufferBytes = 0;
  int _count = 0;
};

}  // namespace engine
