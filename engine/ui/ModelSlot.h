#pragma once
// A 3D model shown inside its rectangle (a turret on a button, a tower in a panel): a copy of a
// template made below its object, or any meshes a caller puts below it. The objects below a
// ModelSlot are its model: the interface walks do not enter them, and their meshes sit on the
// interface layer, so the 3D pass leaves them to the overlay, which draws them lit, in
// hierarchy order with the other widgets. Model units are canvas units (times the slot's
// scale), placed at its pivot; with fitToRect the model is instead centred and scaled to fill
// the rectangle. Its Transform's rotation turns the model (rotation tweens spin it), and spin
// turns it on its own. Not a hit-test target unless raycastTarget is set. Headless it keeps
// the data and draws nothing.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {

class GameObject;
class MeshRenderer;

class ModelSlot : public Graphic {
 public:
  ModelSlot();

  bool spin = false;
  float spinSpeed = 60.f;  // degrees per second about the model's vertical axis, real time
  bool fitToRect = true;
  float fill = 1.f;  // share of the rectangle's shorter side the model's bounding sphere spans
  glm::vec3 viewAngles{-12.f, 0.f, 0.f};  // Euler degrees: seen a little from above

  // Replaces the model with a fresh copy of the template.
  GameObject& Show(const Prefab& prefab);
  void Clear();
  bool hasPrefab() const { return _hasPrefab; }
  const Prefab& prefab() const { return _prefab; }
  GameObject* model() const { return _model.Get(); }
  float spinAngle() const { return _spinAngle; }

  void LateUpdate() override;
  void Paint(const UiPaintContext& context) override;
  bool OwnsChildren() const override { return true; }

 private:
  void MoveToInterfaceLayer(GameObject& object);

  Prefab _prefab;
  bool _hasPrefab = false;
  Ref<GameObject> _model;
  float _spinAngle = 0.f;
  std::vector<MeshRenderer*> _meshes;  // reused by every paint
};

}  // namespace engine
