/*
 * Turns a painted canvas into GL draw calls. Draw lets the painter fill the canvas, uploads all
 * vertices into one buffer, then walks them in order, starting a new call where the kind of shape
 * changes or a model run falls. Two vertex arrays read that same buffer, one for each program. The
 * buffer's size is tracked in _bufferBytes, which Draw and WarmUp share. The GL context must be
 * current for the whole life of the object, construction and destruction included.
 */
#include "engine/render/OverlayPass.h"

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>

#include "engine/render/GlResources.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/VertexAttribute.h"

namespace engine {
namespace {

bool IsGlyph(const OverlayCanvas::Vertex& v) { return v.shape.w >= 0.5f; }

}  // namespace

OverlayPass::OverlayPass() {
  _buffer = GlResources::NewBuffer();
  using V = OverlayCanvas::Vertex;
  // The same vertices read two ways: as the rectangle program's inputs, and as the text
  // program's (position, atlas coordinates, colour, outline colour, outline threshold).
  _rectArray = GlResources::NewVertexArray();
  glBindVertexArray(_rectArray);
  // A vertex array records the buffer bound when its attributes are set, so the buffer is bound
  // before them, once for each array.
  glBindBuffer(GL_ARRAY_BUFFER, _buffer);
  EnableFloatAttribute(0, 2, sizeof(V), offsetof(V, position));
  EnableFloatAttribute(1, 2, sizeof(V), offsetof(V, local));
  EnableFloatAttribute(2, 4, sizeof(V), offsetof(V, shape));
  EnableFloatAttribute(3, 4, sizeof(V), offsetof(V, color));
  EnableFloatAttribute(5, 4, sizeof(V), offsetof(V, effect));
  _glyphArray = GlResources::NewVertexArray();
  glBindVertexArray(_glyphArray);
  glBindBuffer(GL_ARRAY_BUFFER, _buffer);
  EnableFloatAttribute(0, 2, sizeof(V), offsetof(V, position));
  EnableFloatAttribute(1, 2, sizeof(V), offsetof(V, local));
  EnableFloatAttribute(2, 4, sizeof(V), offsetof(V, color));
  EnableFloatAttribute(3, 4, sizeof(V), offsetof(V, outline));
  // Only the third float of shape, the outline threshold, is passed to the text program.
  EnableFloatAttribute(4, 1, sizeof(V), offsetof(V, shape) + 2 * sizeof(float));
  glBindVertexArray(0);
}

OverlayPass::~OverlayPass() {
  GlResources::DeleteVertexArray(_rectArray);
  GlResources::DeleteVertexArray(_glyphArray);
  GlResources::DeleteBuffer(_buffer);
}

void OverlayPass::UseShapeState(int width, int height, GLuint atlas, const Programs& programs, bool glyphs) const {
  // Set on each switch, since a model drawer may have left other state behind.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  if (glyphs) {
    // Pixels from the top-left corner, y down, to clip space.
    glm::mat4 toScreen(1.f);
    // At 800 by 600, x runs from 0 to 800 onto -1 to 1, and y from 0 to 600 onto 1 to -1.
    toScreen[0][0] = 2.f / float(width);
    toScreen[1][1] = -2.f / float(height);
    toScreen[3] = glm::vec4(-1.f, 1.f, 0.f, 1.f);
    programs.glyphs.Use();
    glUniformMatrix4fv(programs.glyphs.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(toScreen));
    glUniform1i(programs.glyphs.Uniform("uAtlas"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas);
  } else {
    programs.rects.Use();
    glUniform2f(programs.rects.Uniform("uScreen"), float(width), float(height));
  }
  glBindVertexArray(glyphs ? _glyphArray : _rectArray);
}

int OverlayPass::Draw(int width, int height, const FontAtlas& font, GLuint atlas, const Programs& programs,
                      const OverlayCanvas::Painter& painter, const ModelDrawer& drawModels) {
  if (!painter) return 0;
  _canvas.Begin({float(width), float(height)}, &font);
  painter(_canvas);
  const auto& vertices = _canvas.vertices();
  // Without a model drawer the runs are ignored and the shapes are drawn as if no models had been
  // painted.
  const bool models = drawModels && !_canvas.modelRuns().empty();
  if (vertices.empty() && !models) return 0;
  glBindBuffer(GL_ARRAY_BUFFER, _buffer);
  const size_t bytes = vertices.size() * sizeof(OverlayCanvas::Vertex);
  if (bytes > _bufferBytes) {
    // Growing to twice the need avoids a new allocation each time the interface gains a few quads.
    // The old contents are lost, which does no harm because the whole list is uploaded next.
    _bufferBytes = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, _bufferBytes, nullptr, GL_STREAM_DRAW);
  }
  if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices.data());
  int calls = 0;
  size_t drawn = 0;
  int bound = -1;  // the program in use: -1 none yet, 0 rectangles, 1 glyphs
  // One call per run of rectangles or of glyphs, in the painted order (quads are 6 vertices).
  auto shapesUpTo = [&](size_t end) {
    while (drawn < end) {
      // The first vertex of a quad decides for all six, as Text and Rect give the same shape to
      // each corner.
      const bool glyphs = IsGlyph(vertices[drawn]);
      size_t runEnd = drawn + 6;
      while (runEnd < end && IsGlyph(vertices[runEnd]) == glyphs) runEnd += 6;
      if (runEnd > end) runEnd = end;
      if (bound != int(glyphs)) UseShapeState(width, height, atlas, programs, glyphs);
      bound = int(glyphs);
      glDrawArrays(GL_TRIANGLES, static_cast<GLint>(drawn), static_cast<GLsizei>(runEnd - drawn));
      drawn = runEnd;
      ++calls;
    }
  };
  if (models) {
    for (const OverlayCanvas::ModelRun& run : _canvas.modelRuns()) {
      // Shapes painted before the run go first, so the models cover them. With 12 vertices and the
      // runs {0, 0, 2} and {6, 2, 1}, the order is models 0 and 1, vertices 0 to 5, model 2,
      // vertices 6 to 11.
      shapesUpTo(run.vertexStart);
      calls += drawModels(_canvas.models().data() + run.first, run.count);
      // The drawer uses its own program and vertex array, so the next shapes must set up theirs
      // again.
      bound = -1;
    }
  }
  shapesUpTo(vertices.size());
  glBindVertexArray(0);
  return calls;
}

void OverlayPass::WarmUp(int width, int height, GLuint atlas, const Programs& programs) {
  const OverlayCanvas::Vertex empty[3] = {};  // all at one point: nothing is drawn
  glBindBuffer(GL_ARRAY_BUFFER, _buffer);
  if (_bufferBytes < sizeof empty) {
    // Kept equal to the real allocation, because Draw compares against it before uploading.
    _bufferBytes = sizeof empty;
    glBufferData(GL_ARRAY_BUFFER, _bufferBytes, nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof empty, empty);
  for (bool glyphs : {false, true}) {
    UseShapeState(width, height, atlas, programs, glyphs);
    glDrawArrays(GL_TRIANGLES, 0, 3);
  }
  glBindVertexArray(0);
}

}  // namespace engine
