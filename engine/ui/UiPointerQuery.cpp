/*
 * Finds the object under a screen point by walking the enabled canvases backwards, so what is
 * drawn last is tested first. Raycast starts at each root canvas and HitBelow recurses through its
 * children, with UiWalker supplying placement and blocking state at each step. SelectableAt then
 * climbs from that hit to a widget that takes the press. Nothing is cached, so each query sees the
 * current layout.
 */
#include "engine/ui/UiPointerQuery.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRegistry.h"
#include "engine/ui/UiWalker.h"

namespace engine {
namespace {

// A selectable that paints itself is a target even without a graphic whose raycastTarget is set.
bool IsTarget(const RectTransform* node) {
  if (!node) return false;
  if (const Graphic* g = node->graphic(); g && g->raycastTarget) return true;
  const Selectable* s = node->selectable();
  return s && s->PaintsItself();
}

// Reverse drawing order: later children (and their subtrees) before earlier ones, a node's
// children before the node itself.
GameObject* HitBelow(GameObject& object, const RectTransform* node, const UiNodeState& state, glm::vec2 p) {
  // When the graphic owns its children the loop starts at 0 and never runs, so a hit there lands
  // on this node.
  const bool ownsChildren = node && node->graphic() && node->graphic()->OwnsChildren();
  const auto& children = object.children();
  for (size_t i = ownsChildren ? 0 : children.size(); i-- > 0;) {
    GameObject& child = *children[i];
    // A leaf that is no target (a label, say) cannot be hit: skip working out its placement.
    if (!child.activeSelf() || (child.children().empty() && !IsTarget(ExactComponent<RectTransform>(child)))) continue;
    UiNodeState inner;
    RectTransform* childNode = nullptr;
    if (!UiWalker::Enter(child, state, inner, childNode)) continue;
    if (GameObject* hit = HitBelow(child, childNode, inner, p)) return hit;
  }
  // Blocking is tested per node, after the children, because each child carries its own inherited
  // flag.
  if (state.blocksRaycasts && IsTarget(node) && state.place.screenRect().Contains(p)) return &object;
  return nullptr;
}

}  // namespace

GameObject* UiPointerQuery::Raycast(glm::vec2 p) {
  const glm::vec2 screen{float(Screen::width()), float(Screen::height())};
  const auto& canvases = UiRegistry::canvases();
  for (size_t i = canvases.size(); i-- > 0;) {
    Canvas* canvas = canvases[i];
    if (!canvas->isRootCanvas()) continue;
    GameObject& root = canvas->gameObject();
    const UiNodeState state = UiWalker::Root(*canvas, root, screen);
    if (GameObject* hit = HitBelow(root, ExactComponent<RectTransform>(root), state, p)) return hit;
  }
  return nullptr;
}

Selectable* UiPointerQuery::SelectableAt(glm::vec2 p) {
  GameObject* hit = Raycast(p);
  for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
    const RectTransform* node = ExactComponent<RectTransform>(t->gameObject());
    if (node && node->selectable()) return node->selectable();
    // The root canvas object is itself checked for a selectable before the climb stops.
    if (const Canvas* c = ExactComponent<Canvas>(t->gameObject()); c && c->isRootCanvas()) break;
  }
  return nullptr;
}

void UiPointerQuery::Install() { Input::SetOverUiHook(&UiPointerQuery::IsPointerOverUI); }
void UiPointerQuery::Uninstall() { Input::SetOverUiHook(nullptr); }

}  // namespace engine
