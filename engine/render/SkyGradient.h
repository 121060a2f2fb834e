#pragma once
// The background: a vertical gradient from a bottom to a top colour, eased at both ends, as a
// strip of coloured triangles on the far plane in clip space. The scene program draws it
// through its unlit path right after the opaque meshes and in their state, so it fills only the
// pixels they left empty and costs a software rasteriser no shader of its own.
#include <GLES3/gl3.h>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/UnlitVertexArray.h"

namespace engine {

class SkyGradient {
 public:
  SkyGradient();
  ~SkyGradient();
  SkyGradient(const SkyGradient&) = delete;
  SkyGradient& operator=(const SkyGradient&) = delete;

  // Draws with the scene program in use, unlit and with an identity view; returns the draw calls.
  int Draw(const Color& bottom, const Color& top);

 private:
  struct Vertex {
    glm::vec3 position;
    Color color;
  };
  std::vector<Vertex> _vertices;
  GLuint _buffer = 0;
  std::unique_ptr<UnlitVertexArray> _vertexArray;
};

}  // namespace engine
