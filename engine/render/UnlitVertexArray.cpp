/*
 * Ties a caller's vertex buffer and a one-record instance buffer into a single vertex array, then
 * draws from it as one instance. The vertex array refers to the caller's buffer without owning it,
 * so the caller may refill or resize that buffer but must keep it alive while drawing here.
 */
#include "engine/render/UnlitVertexArray.h"

#include "engine/render/GlResources.h"
#include "engine/render/InstanceBatcher.h"
#include "engine/render/VertexAttribute.h"

namespace engine {

UnlitVertexArray::UnlitVertexArray(GLuint vertexBuffer, size_t stride, size_t colorOffset) {
  _vertexArray = GlResources::NewVertexArray();
  _instanceBuffer = GlResources::NewBuffer();
  glBindVertexArray(_vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  EnableFloatAttribute(0, 3, stride, 0);
  EnableFloatAttribute(1, 4, stride, colorOffset);
  // The unlit path reads none of these; they are here only so the layout matches a mesh's.
  const InstanceData identity{{1.f, 0.f, 0.f, 0.f}, {0.f, 1.f, 0.f, 0.f}, {0.f, 0.f, 1.f, 0.f}, {1.f, 1.f, 1.f, 1.f}, {}};
  // Attribute pointers capture the buffer bound when they are set, so this bind must come after
  // the per-vertex attributes and before the per-instance ones.
  glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof identity, &identity, GL_STATIC_DRAW);
  EnableFloatAttribute(2, 4, sizeof(InstanceData), offsetof(InstanceData, row0));
  EnableFloatAttribute(3, 4, sizeof(InstanceData), offsetof(InstanceData, row1));
  EnableFloatAttribute(4, 4, sizeof(InstanceData), offsetof(InstanceData, row2));
  EnableFloatAttribute(5, 4, sizeof(InstanceData), offsetof(InstanceData, color));
  EnableFloatAttribute(6, 4, sizeof(InstanceData), offsetof(InstanceData, extra));
  // Advancing once per instance lets all vertices read the single record; a divisor of 0 would run
  // past it at vertex 1.
  for (GLuint loc = 2; loc <= 6; ++loc) glVertexAttribDivisor(loc, 1);
  glBindVertexArray(0);
}

UnlitVertexArray::~UnlitVertexArray() {
  GlResources::DeleteVertexArray(_vertexArray);
  GlResources::DeleteBuffer(_instanceBuffer);
}

void UnlitVertexArray::DrawTriangles(GLsizei count) const {
  glBindVertexArray(_vertexArray);
  glDrawArraysInstanced(GL_TRIANGLES, 0, count, 1);
  glBindVertexArray(0);
}

}  // namespace engine
