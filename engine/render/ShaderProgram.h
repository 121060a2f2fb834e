#pragma once
// A linked GLSL ES 3.00 program. A compile or link failure is logged with the driver's
// message and leaves the program invalid (drawing with it then does nothing).
#include <GLES3/gl3.h>

namespace engine {

class ShaderProgram {
 public:
  ShaderProgram(const char* name, const char* vertexSource, const char* fragmentSource);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  bool valid() const { return _program != 0; }
  void Use() const { glUseProgram(_program); }
  GLint Uniform(const char* name) const { return glGetUniformLocation(_program, name); }

 private:
  GLuint _program = 0;
};

}  // namespace engine
