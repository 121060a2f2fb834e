/*
 * Compiles a vertex and a fragment shader from source and links them into one program, logging the
 * driver's message at whichever step fails. The constructor does the work through Compile, which
 * returns 0 on failure, and a program object is created only when both stages compiled.
 */
#include "engine/render/ShaderProgram.h"

#include <string>

#include "engine/platform/Log.h"
#include "engine/render/GlResources.h"

namespace engine {
namespace {

GLuint Compile(const char* name, GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    Log::Error(std::string("Shader ") + name + (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
               " failed to compile: " + log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
  const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  // Compiled even if the vertex stage failed, so one run logs the errors of both.
  const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  if (vs && fs) {
    _program = GlResources::NewProgram();
    glAttachShader(_program, vs);
    glAttachShader(_program, fs);
    glLinkProgram(_program);
    GLint ok = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[1024] = {};
      glGetProgramInfoLog(_program, sizeof log, nullptr, log);
      Log::Error(std::string("Shader ") + name + " failed to link: " + log);
      GlResources::DeleteProgram(_program);
    }
  }
  // Deleting an attached shader only marks it; GL frees it once the program no longer holds it.
  if (vs) glDeleteShader(vs);
  if (fs) glDeleteShader(fs);
}

ShaderProgram::~ShaderProgram() { GlResources::DeleteProgram(_program); }

}  // namespace engine
