/*
 * Keeps an enabled renderer in the shared render list and holds its private copy of a material,
 * with the suffixed name on the copy and the bare name stored apart.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderList.h"

namespace engine {
namespace {
constexpr std::string_view kInstanceSuffix = " (Instance)";
}

MeshRenderer::MeshRenderer(Mesh mesh, const Material& sharedMaterial) : mesh(mesh) { SetSharedMaterial(sharedMaterial); }

// A renderer can die while still enabled, and the list holds raw pointers, so it is taken out here
// too.
MeshRenderer::~MeshRenderer() { RenderList<MeshRenderer>::Remove(this); }

void MeshRenderer::SetSharedMaterial(const Material& sharedMaterial) {
  _material = sharedMaterial;
  const std::string& name = sharedMaterial.name;
  const bool isInstance = name.size() >= kInstanceSuffix.size() &&
                          name.compare(name.size() - kInstanceSuffix.size(), kInstanceSuffix.size(), kInstanceSuffix) == 0;
  if (isInstance) {
    // An instance passed in keeps its name, so the suffix is not doubled: "Red (Instance)" yields
    // the shared name "Red".
    _sharedMaterialName = name.substr(0, name.size() - kInstanceSuffix.size());
  } else {
    _sharedMaterialName = name;
    _material.name = name + std::string(kInstanceSuffix);
  }
}

void MeshRenderer::OnEnable() { RenderList<MeshRenderer>::Add(this); }
void MeshRenderer::OnDisable() { RenderList<MeshRenderer>::Remove(this); }

}  // namespace engine
