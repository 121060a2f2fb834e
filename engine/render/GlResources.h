#pragma once
// Creation and deletion of GL objects, counted, so tests can prove that a headless run makes
// none and that a renderer frees what it made. Needs a current GLES 3 context.
#include <GLES3/gl3.h>

namespace engine {

class GlResources {
 public:
  static GLuint NewBuffer();
  static GLuint NewVertexArray();
  static GLuint NewTexture();
  static GLuint NewFramebuffer();
  static GLuint NewRenderbuffer();
  static GLuint NewProgram();
  static void DeleteBuffer(GLuint& id);
  static void DeleteVertexArray(GLuint& id);
  static void DeleteTexture(GLuint& id);
  static void DeleteFramebuffer(GLuint& id);
  static void DeleteRenderbuffer(GLuint& id);
  static void DeleteProgram(GLuint& id);

  // GL objects made through this class and not yet deleted, and all ever made.
  static int live();
  static int created();
};

}  // namespace engine
