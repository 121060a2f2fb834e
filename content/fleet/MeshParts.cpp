/*
 * Turns a mesh, a placement and a colour into a child object, and fixes how finely the round
 * shapes are divided. Since the shapes have unit size, a placement's scale is also the part's
 * size.
 */
#include "content/fleet/MeshParts.h"

#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace content {

engine::GameObject& MeshParts::Add(engine::GameObject& parent, const std::string& name, engine::Mesh mesh,
                                   const Placement& placement, engine::Color colour, float emission) {
  engine::GameObject& part = parent.CreateChild(name);
  engine::Transform& t = part.transform();
  t.SetLocalPosition(placement.position);
  t.SetLocalRotation(engine::Euler(placement.eulerDegrees));
  t.SetLocalScale(placement.scale);
  // The part's name also names its material. The returned part belongs to its parent and can take
  // children or components of its own.
  part.AddComponent<engine::MeshRenderer>(mesh, engine::Material{name, colour, emission});
  return part;
}

engine::Mesh MeshParts::Box() { return engine::MeshLibrary::Get().Box(); }
engine::Mesh MeshParts::Cylinder() { return engine::MeshLibrary::Get().Cylinder(20); }
engine::Mesh MeshParts::Sphere() { return engine::MeshLibrary::Get().Sphere(10, 16); }
engine::Mesh MeshParts::Cone() { return engine::MeshLibrary::Get().Cone(16); }

}  // namespace content
