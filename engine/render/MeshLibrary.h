#pragma once
// The cache of procedural meshes. Every shape is made once per set of parameters and kept
// for the life of the process (meshes are small), so handles never dangle.
// Unit shapes fit the cube from -0.5 to 0.5 around the origin; scale them with the transform.
// Main thread only. Makes no GL calls: the renderer uploads what it draws.
#include <deque>
#include <functional>
#include <glm/mat4x4.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

class MeshLibrary {
 public:
  static MeshLibrary& Get();

  Mesh Box();
  Mesh Box(glm::vec3 size);  // a box of that size (scale 1)
  // A brick with rounded edges; the size is built in, so keep the transform's scale at 1
  // to keep the rounding round. radius is clamped to half the smallest side. Far away it is
  // drawn as the plain box of its size (see MeshData::simplerMesh).
  Mesh BevelBox(glm::vec3 size = glm::vec3(1.f), float radius = 0.08f);
  // The same brick for stacks whose layers touch (a tower's floors): far away its plain box
  // leaves out the top and bottom faces that the bricks above and below hide.
  Mesh StackedBrick(glm::vec3 size, float radius);
  // Round shapes have look-alikes of 8 and 5 sides for the distance.
  Mesh Cylinder(int segments = 24);  // radius 0.5, y from -0.5 to 0.5
  Mesh Cone(int segments = 24);      // base radius 0.5 at y = -0.5, tip at y = 0.5
  Mesh Sphere(int rings = 12, int segments = 24);  // radius 0.5
  Mesh Quad();                       // 1 x 1 in the xy plane, facing -z (towards a camera looking +z)
  // A slab of a ring about +y: angles from -degrees/2 to +degrees/2, angle 0 along +z.
  Mesh RingSegment(float innerRadius, float outerRadius, float degrees, float height, int segments = 8);
  // Adds a mesh made elsewhere (content models); the name need not be unique.
  Mesh Add(MeshData data);
  // A new mesh: mesh with transform (affine, no shear) built in. It is drawn as mesh under that
  // transform, so it shares mesh's draw call and its look-alikes. Made anew on every call.
  Mesh Reshaped(Mesh mesh, const std::string& name, const glm::mat4& transform);

  // By id (1-based), for the renderer; null for an unknown id.
  const MeshData* Find(uint32_t id) const;
  size_t size() const { return _meshes.size(); }

 private:
  Mesh Round(const std::string& kind, int segments, float cone);
  Mesh BevelBox(glm::vec3 size, float radius, bool stacked);
  Mesh Cached(const std::string& key, MeshData (*build)(const std::vector<float>&), std::vector<float> params,
             const std::function<void(MeshData&)>& finish = {});

  std::deque<MeshData> _meshes;  // deque: adding never moves the others
  std::map<std::string, const MeshData*> _byKey;
};

}  // namespace engine
