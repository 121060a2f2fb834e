/*
 * Wraps the GL calls that make and delete objects so that two process-wide counters follow them.
 * Each New function passes the fresh id through Made, and each Delete function hands its GL call
 * to Drop. The counters are plain ints without a lock, so calls must not overlap between threads.
 */
#include "engine/render/GlResources.h"

namespace engine {
namespace {
int liveCount = 0;
int createdCount = 0;

GLuint Made(GLuint id) {
  // GL returns 0 when creation fails, so a failed call leaves both counters alone.
  if (id != 0) {
    ++liveCount;
    ++createdCount;
  }
  return id;
}

template <class F>
void Drop(GLuint& id, F&& deleter) {
  // An id of 0 is skipped. Since id is zeroed below, deleting twice through the same variable
  // lowers liveCount only once.
  if (id == 0) return;
  deleter(id);
  --liveCount;
  id = 0;
}
}  // namespace

GLuint GlResources::NewBuffer() {
  GLuint id = 0;
  glGenBuffers(1, &id);
  return Made(id);
}
GLuint GlResources::NewVertexArray() {
  GLuint id = 0;
  glGenVertexArrays(1, &id);
  return Made(id);
}
GLuint GlResources::NewTexture() {
  GLuint id = 0;
  glGenTextures(1, &id);
  return Made(id);
}
GLuint GlResources::NewFramebuffer() {
  GLuint id = 0;
  glGenFramebuffers(1, &id);
  return Made(id);
}
GLuint GlResources::NewRenderbuffer() {
  GLuint id = 0;
  glGenRenderbuffers(1, &id);
  return Made(id);
}
GLuint GlResources::NewProgram() { return Made(glCreateProgram()); }

void GlResources::DeleteBuffer(GLuint& id) { Drop(id, [](GLuint& i) { glDeleteBuffers(1, &i); }); }
void GlResources::DeleteVertexArray(GLuint& id) { Drop(id, [](GLuint& i) { glDeleteVertexArrays(1, &i); }); }
void GlResources::DeleteTexture(GLuint& id) { Drop(id, [](GLuint& i) { glDeleteTextures(1, &i); }); }
void GlResources::DeleteFramebuffer(GLuint& id) { Drop(id, [](GLuint& i) { glDeleteFramebuffers(1, &i); }); }
void GlResources::DeleteRenderbuffer(GLuint& id) { Drop(id, [](GLuint& i) { glDeleteRenderbuffers(1, &i); }); }
void GlResources::DeleteProgram(GLuint& id) { Drop(id, [](GLuint& i) { glDeleteProgram(i); }); }

int GlResources::live() { return liveCount; }
int GlResources::created() { return createdCount; }

}  // namespace engine
