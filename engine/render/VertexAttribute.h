#pragma once
// Points a vertex attribute of the bound vertex array at float components of the bound
// array buffer: count floats at byteOffset in records of stride bytes.
#include <GLES3/gl3.h>

#include <cstddef>
#include <cstdint>

namespace engine {

inline void FloatAttribute(GLuint location, int count, size_t stride, size_t byteOffset) {
  glVertexAttribPointer(location, count, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                        reinterpret_cast<const void*>(static_cast<uintptr_t>(byteOffset)));
}

// The same, and switches the attribute on.
inline void EnableFloatAttribute(GLuint location, int count, size_t stride, size_t byteOffset) {
  glEnableVertexAttribArray(location);
  FloatAttribute(location, count, stride, byteOffset);
}

}  // namespace engine
