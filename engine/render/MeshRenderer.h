#pragma once
// Draws a mesh at its object's placement in its material instance's colour.
// The renderer owns its material instance: changing material() recolours only this object.
// The instance is named after the shared material plus " (Instance)", the name that colouring
// code matches against. Holds no GL state; headless it is plain data.
#include <string>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(Mesh mesh, const Material& sharedMaterial);
  ~MeshRenderer() override;

  Mesh mesh;
  bool visible = true;  // false hides it without disabling the component

  Material& material() { return _material; }
  const Material& material() const { return _material; }
  const std::string& sharedMaterialName() const { return _sharedMaterialName; }
  // Replaces the instance with a fresh copy of another shared material.
  void SetSharedMaterial(const Material& sharedMaterial);

  void OnEnable() override;
  void OnDisable() override;

 private:
  template <class>
  friend class RenderList;
  std::string _sharedMaterialName;
  Material _material;
  int _renderSlot = -1;
};

}  // namespace engine
