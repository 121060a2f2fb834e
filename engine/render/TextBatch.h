#pragma once
// Lays out every enabled 3D label with the font atlas and draws them all in one call.
#include <GLES3/gl3.h>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/FontAtlas.h"

namespace engine {

class TextMesh;

class TextBatch {
 public:
  TextBatch();  // loads the default font (logged if missing) and uploads its atlas
  ~TextBatch();
  TextBatch(const TextBatch&) = delete;
  TextBatch& operator=(const TextBatch&) = delete;

  void Clear() { _vertices.clear(); }
  // cameraRight/cameraUp orient labels that face the camera.
  void Add(const TextMesh& label, const glm::vec3& cameraRight, const glm::vec3& cameraUp);
  // Draws with the text program in use; returns the draw calls made.
  int Draw();
  const FontAtlas& font() const { return _font; }
  GLuint atlasTexture() const { return _texture; }

  struct Vertex {
    glm::vec3 position;
    glm::vec2 uv;
    Color color;
    Color outline;
    float outlineWidth;
  };

 private:
  FontAtlas _font;
  std::vector<Vertex> _vertices;
  GLuint _texture = 0, _vertexArray = 0, _buffer = 0;
  size_t _bufferBytes = 0;
};

}  // namespace engine
