/*
 * Gathers instances into one vector per mesh id, packs them into a single GL buffer and issues an
 * instanced draw per mesh. A frame runs Clear, Add, optionally SortByDepth, then Draw; Draw leaves
 * the groups filled, so without Clear they would be drawn again. The upload and the draw loop both
 * walk _used, which keeps buffer offsets and groups in step.
 */
#include "engine/render/InstanceBatcher.h"

#include <algorithm>
#include <cstddef>

#include "engine/render/GlResources.h"
#include "engine/render/VertexAttribute.h"
#include "engine/render/MeshBuffers.h"

namespace engine {

InstanceBatcher::InstanceBatcher() { _buffer = GlResources::NewBuffer(); }
InstanceBatcher::~InstanceBatcher() { GlResources::DeleteBuffer(_buffer); }

void InstanceBatcher::Clear() {
  for (uint32_t id : _used) _groups[id].clear();
  _used.clear();
  _count = 0;
}

void InstanceBatcher::Add(uint32_t meshId, const glm::mat4& m, const Color& color, float emission, float viewDepth) {
  // Resizing may move the groups, so the reference below is taken afterwards.
  if (meshId >= _groups.size()) _groups.resize(meshId + 1);
  std::vector<InstanceData>& group = _groups[meshId];
  // An empty group is not in _used yet. Listing an id twice would upload and draw its group twice.
  if (group.empty()) _used.push_back(meshId);
  // glm is column-major: row r of the matrix is (m[0][r], m[1][r], m[2][r], m[3][r]).
  group.push_back({{m[0][0], m[1][0], m[2][0], m[3][0]},
                   {m[0][1], m[1][1], m[2][1], m[3][1]},
                   {m[0][2], m[1][2], m[2][2], m[3][2]},
                   color,
                   {emission, viewDepth, 0.f, 0.f}});
  ++_count;
}

void InstanceBatcher::SortByDepth(bool nearestFirst) {
  for (uint32_t id : _used) {
    std::vector<InstanceData>& group = _groups[id];
    if (nearestFirst)
      std::sort(group.begin(), group.end(), [](const InstanceData& a, const InstanceData& b) { return a.extra.y < b.extra.y; });
    else
      std::sort(group.begin(), group.end(), [](const InstanceData& a, const InstanceData& b) { return a.extra.y > b.extra.y; });
  }
}

int InstanceBatcher::Draw(MeshBuffers& meshes, int& triangles) {
  if (_count == 0) return 0;
  _staging.clear();
  for (uint32_t id : _used) _staging.insert(_staging.end(), _groups[id].begin(), _groups[id].end());
  glBindBuffer(GL_ARRAY_BUFFER, _buffer);
  const size_t bytes = _staging.size() * sizeof(InstanceData);
  // Reallocates only when too small, and then at twice the need, so a slowly rising count does not
  // reallocate every frame.
  if (bytes > _bufferBytes) {
    _bufferBytes = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, _bufferBytes, nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, _staging.data());

  int calls = 0;
  size_t first = 0;
  for (uint32_t id : _used) {
    const size_t n = _groups[id].size();
    const GpuMesh* mesh = meshes.Get(id);
    if (mesh) {
      glBindVertexArray(mesh->vertexArray);
      // Get may have left a mesh's vertex buffer bound after an upload, and attribute pointers
      // refer to the buffer bound when they are set.
      glBindBuffer(GL_ARRAY_BUFFER, _buffer);
      // The group's start goes into the attribute pointers: after a group of 3, the next begins at
      // 3 * sizeof(InstanceData).
      const auto base = first * sizeof(InstanceData);
      FloatAttribute(2, 4, sizeof(InstanceData), base + offsetof(InstanceData, row0));
      FloatAttribute(3, 4, sizeof(InstanceData), base + offsetof(InstanceData, row1));
      FloatAttribute(4, 4, sizeof(InstanceData), base + offsetof(InstanceData, row2));
      FloatAttribute(5, 4, sizeof(InstanceData), base + offsetof(InstanceData, color));
      FloatAttribute(6, 4, sizeof(InstanceData), base + offsetof(InstanceData, extra));
      glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(n));
      ++calls;
      triangles += static_cast<int>(mesh->indexCount / 3 * n);
    }
    // Advances for skipped meshes too, since their instances were uploaded.
    first += n;
  }
  glBindVertexArray(0);
  return calls;
}

}  // namespace engine
