#pragma once
// Something that draws many copies of a few meshes, and their trails, from its own data with
// no scene object per copy. While it lives it is on the renderer's list, and each frame the
// renderer asks it for its meshes and then its trails. Headless nothing asks, so it costs nothing.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Color.h"
#include "engine/render/Mesh.h"

namespace engine {

class TrailPath;
struct TrailStyle;

class InstancedDraw {
 public:
  // Where the copies go: culled, batched and drawn like a mesh renderer's.
  class MeshSink {
   public:
    virtual void Add(const Mesh& mesh, const glm::mat4& model, const Color& color, float emission) = 0;

   protected:
    ~MeshSink() = default;
  };
  class TrailSink {
   public:
    virtual void Add(const TrailPath& path, const TrailStyle& style) = 0;

   protected:
    ~TrailSink() = default;
  };

  InstancedDraw();
  virtual ~InstancedDraw();
  InstancedDraw(const InstancedDraw&) = delete;
  InstancedDraw& operator=(const InstancedDraw&) = delete;

  virtual void AddMeshes(MeshSink& sink) = 0;
  // now: game time, for sampling trails (they record only where something is drawn).
  virtual void AddTrails(TrailSink& sink, float now) = 0;

 private:
  template <class>
  friend class RenderList;
  int _renderSlot = -1;
};

}  // namespace engine
