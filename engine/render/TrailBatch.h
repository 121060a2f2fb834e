#pragma once
// Turns every enabled trail into a camera-facing ribbon and draws them all in one call.
#include <GLES3/gl3.h>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/UnlitVertexArray.h"

namespace engine {

class TrailRenderer;
class TrailPath;
struct TrailStyle;

class TrailBatch {
 public:
  TrailBatch();
  ~TrailBatch();
  TrailBatch(const TrailBatch&) = delete;
  TrailBatch& operator=(const TrailBatch&) = delete;

  void Clear() { _vertices.clear(); }
  void Add(const TrailRenderer& trail, float now, const glm::vec3& cameraPosition);
  void Add(const TrailPath& path, const TrailStyle& style, float now, const glm::vec3& cameraPosition);
  bool empty() const { return _vertices.empty(); }
  // Draws with the scene program in use, unlit; returns the draw calls made.
  int Draw();

  struct Vertex {
    glm::vec3 position;
    Color color;
  };

 private:
  template <class Points>
  void AddRibbon(int n, const Points& points, float time, float startWidth, float endWidth, const Color& startColor,
                 const Color& endColor, const Color& tint, float now, const glm::vec3& cameraPosition);

  std::vector<Vertex> _vertices;
  GLuint _buffer = 0;
  std::unique_ptr<UnlitVertexArray> _vertexArray;
  size_t _bufferBytes = 0;
};

}  // namespace engine
