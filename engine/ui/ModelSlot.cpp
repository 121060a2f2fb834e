/*
 * Keeps a model below its object and draws that model's meshes through the overlay canvas. Show
 * and Clear swap the prefab copy, LateUpdate advances the spin and keeps the children on the
 * interface layer, and Paint gathers the meshes afresh, measures them in the slot's own space and
 * builds one matrix that takes them to the screen.
 */
#include "engine/ui/ModelSlot.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/Mathf.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OverlayCanvas.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

ModelSlot::ModelSlot() { raycastTarget = false; }

GameObject& ModelSlot::Show(const Prefab& prefab) {
  Clear();
  _prefab = prefab;
  _hasPrefab = true;
  GameObject& copy = Instantiate(prefab, &transform());
  _model = copy.ref();
  MoveToInterfaceLayer(copy);
  return copy;
}

void ModelSlot::Clear() {
  if (GameObject* old = _model.Get()) {
    old->SetActive(false);  // gone from view now; destroyed at the end of the frame
    GameObject::Destroy(old);
  }
  _model.Reset();
  _hasPrefab = false;
  _prefab = Prefab{};
}

void ModelSlot::MoveToInterfaceLayer(GameObject& object) {
  object.SetLayer(OverlayCanvas::kInterfaceLayer);
  for (const auto& child : object.children()) MoveToInterfaceLayer(*child);
}

void ModelSlot::LateUpdate() {
  // Wrapped so the angle stays small however long it spins: 350 plus 15 becomes 5. A negative
  // speed gives angles down to -360.
  if (spin) _spinAngle = std::fmod(_spinAngle + spinSpeed * Time::unscaledDeltaTime(), 360.f);
  // Repeated each frame, because callers may add meshes below the slot at any time without going
  // through Show.
  for (const auto& child : gameObject().children()) MoveToInterfaceLayer(*child);
}

void ModelSlot::Paint(const UiPaintContext& ctx) {
  _meshes.clear();
  for (const auto& child : gameObject().children()) child->GetComponentsInChildren<MeshRenderer>(_meshes);
  if (_meshes.empty()) return;

  // Takes out the slot's own world matrix; its rotation comes back through turn, its place and
  // scale through ctx.place.
  const glm::mat4 toSlot = glm::inverse(transform().localToWorldMatrix());
  // Applied right to left: spin about the model's vertical axis, then the slot's rotation, then
  // the viewing tilt.
  const glm::quat turn = Euler(viewAngles) * transform().localRotation() * Euler({0.f, _spinAngle, 0.f});

  // Bounds in the slot's space, for centring and fitting (a sphere, so spinning keeps the size).
  glm::vec3 lo(1e30f), hi(-1e30f);
  for (const MeshRenderer* r : _meshes) {
    if (!r->visible || !r->mesh) continue;
    const glm::mat4 m = toSlot * r->transform().localToWorldMatrix();
    const MeshData& d = *r->mesh.data();
    for (int i = 0; i < 8; ++i) {
      // The bits of i pick the corner: i = 5 takes max x, min y, max z.
      const glm::vec3 corner((i & 1) ? d.boundsMax.x : d.boundsMin.x, (i & 2) ? d.boundsMax.y : d.boundsMin.y,
                             (i & 4) ? d.boundsMax.z : d.boundsMin.z);
      const glm::vec3 p(m * glm::vec4(corner, 1.f));
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
  }
  // Still inverted means that no visible mesh was measured.
  if (lo.x > hi.x) return;

  glm::vec2 at = ctx.place.origin;
  glm::vec3 centre(0.f);
  float unit = 1.f;
  if (fitToRect) {
    const float radius = std::max(glm::length(hi - lo) * 0.5f, 1e-4f);
    const glm::vec2 size = ctx.place.rectSize;
    // Bounds of 2 x 2 x 1 have a diagonal of 3 and radius 1.5; in a 120 x 90 rectangle with fill
    // 1, unit is 45 / 1.5 = 30. The floor on radius avoids a division by zero.
    unit = fill * std::min(size.x, size.y) * 0.5f / radius;
    centre = (lo + hi) * 0.5f;
    at = ctx.place.ToScreen(ctx.place.rectMin + size * 0.5f);
  }
  // Pixels from the bottom-left corner, y up, z away from the viewer.
  glm::mat4 view = glm::translate(glm::mat4(1.f), glm::vec3(at.x, ctx.screenHeight - at.y, 0.f));
  view = glm::scale(view, glm::vec3(ctx.place.scale * unit, ctx.place.pixelScale() * unit));
  // Moving centre to the origin before the turn makes a fitted model rotate in place; unfitted, it
  // turns about the slot's origin.
  view = view * glm::mat4_cast(turn) * glm::translate(glm::mat4(1.f), -centre) * toSlot;

  for (const MeshRenderer* r : _meshes) {
    if (!r->visible || !r->mesh) continue;
    Color c = r->material().color * color;
    c.a *= ctx.alpha;
    ctx.canvas.Model(r->mesh.id(), view * r->transform().localToWorldMatrix(), c, r->material().emission);
  }
}

}  // namespace engine
