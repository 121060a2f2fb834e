#include "engine/render/OverlayPass.h"

#include <cstddef>

#include "engine/render/GlResources.h"
#include "engine/render/VertexAttribute.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

OverlayPass::OverlayPass() {
  _vertexArray = GlResources::NewVertexArray();
  _buffer = GlResources::NewBuffer();
  glBindVertexArray(_vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, _buffer);
  using V = OverlayCanvas::Vertex;
  EnableFloatAttribute(0, 2, sizeof(V), offsetof(V, position));
  EnableFloatAttribute(1, 2, sizeof(V), offsetof(V, local));
  EnableFloatAttribute(2, 4, sizeof(V), offsetof(V, shape));
  EnableFloatAttribute(3, 4, sizeof(V), offsetof(V, color));
  EnableFloatAttribute(4, 4, sizeof(V), offsetof(V, outline));
  EnableFloatAttribute(5, 4, sizeof(V), offsetof(V, effect));
  glBindVertexArray(0);
}

OverlayPass::~OverlayPass() {
  GlResources::DeleteVertexArray(_vertexArray);
  GlResources::DeleteBuffer(_buffer);
}

void OverlayPass::UseShapeState(int width, int height, GLuint atlas, const ShaderProgram& program) const {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  program.Use();
  glUniform2f(program.Uniform("uScreen"), float(width), float(height));
  glUniform1i(program.Uniform("uAtlas"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlas);
  glBindVertexArray(_vertexArray);
}

int OverlayPass::Draw(int width, int height, const FontAtlas& font, GLuint atlas, const ShaderProgram& program,
                      const OverlayCanvas::Painter& painter, const ModelDrawer& drawModels) {
  if (!painter) return 0;
  _canvas.Begin({float(width), float(height)}, &font);
  painter(_canvas);
  const auto& vertices = _canvas.vertices();
  const bool models = drawModels && !_canvas.modelRuns().empty();
  if (vertices.empty() && !models) return 0;
  UseShapeState(width, height, atlas, program);
  glBindBuffer(GL_ARRAY_BUFFER, _buffer);
  const size_t bytes = vertices.size() * sizeof(OverlayCanvas::Vertex);
  if (bytes > _bufferBytes) {
    _bufferBytes = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, _bufferBytes, nullptr, GL_STREAM_DRAW);
  }
  if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices.data());
  int calls = 0;
  size_t drawn = 0;
  auto shapesUpTo = [&](size_t end) {
    if (end <= drawn) return;
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(drawn), static_cast<GLsizei>(end - drawn));
    drawn = end;
    ++calls;
  };
  if (models) {
    for (const OverlayCanvas::ModelRun& run : _canvas.modelRuns()) {
      shapesUpTo(run.vertexStart);
      calls += drawModels(_canvas.models().data() + run.first, run.count);
      UseShapeState(width, height, atlas, program);
    }
  }
  shapesUpTo(vertices.size());
  glBindVertexArray(0);
  return calls;
}

}  // namespace engine
