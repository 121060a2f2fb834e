#pragma once
// Turns every enabled trail into a camera-facing ribbon and draws them all in one call.
#include <GLES3/gl3.h>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

class TrailRenderer;

class TrailBatch {
 public:
  TrailBatch();
  ~TrailBatch();
  TrailBatch(const TrailBatch&) = delete;
  TrailBatch& operator=(const TrailBatch&) = delete;

  void Clear() { _vertices.clear(); }
  void Add(const TrailRenderer& trail, float now, const glm::vec3& cameraPosition);
  bool empty() const { return _vertices.empty(); }
  // Draws with the scene program in use, unlit; returns the draw calls made.
  int Draw();

  struct Vertex {
    glm::vec3 position;
    Color color;
  };

 private:
  std::vector<Vertex> _vertices;
  GLuint _vertexArray = 0, _buffer = 0;
  size_t _bufferBytes = 0;
};

}  // namespace engine
