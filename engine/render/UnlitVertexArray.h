#pragma once
// A vertex array for the scene program's unlit path (sky, trail ribbons) laid out exactly as a
// lit mesh's: position and a four-float second input per vertex, and one instance of the
// per-instance inputs. A software rasteriser compiles a vertex shader per vertex layout, so
// matching layouts spare it a compile on the first frame.
#include <GLES3/gl3.h>

#include <cstddef>

namespace engine {

class UnlitVertexArray {
 public:
  // vertexBuffer holds records of stride bytes: three floats of position, four of colour.
  UnlitVertexArray(GLuint vertexBuffer, size_t stride, size_t colorOffset);
  ~UnlitVertexArray();
  UnlitVertexArray(const UnlitVertexArray&) = delete;
  UnlitVertexArray& operator=(const UnlitVertexArray&) = delete;

  // Draws count vertices from the start of the vertex buffer as triangles.
  void DrawTriangles(GLsizei count) const;

 private:
  GLuint _vertexArray = 0;
  GLuint _instanceBuffer = 0;
};

}  // namespace engine
