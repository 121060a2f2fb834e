/*
 * Computes placement, opacity and ray blocking for interface nodes from the top down. Root makes
 * the starting state from a canvas, and Enter derives each child's state from its parent's, so
 * callers must visit parents first. PlacementOf reaches the same kind of placement from the other
 * end, by recursing up from a single object, and ignores opacity and active flags.
 */
#include "engine/ui/UiWalker.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiAnimator.h"

namespace engine {
namespace {

void ApplyParts(const RectTransform* node, UiNodeState& state) {
  if (!node) return;
  if (const CanvasGroup* g = node->group()) {
    // Opacity multiplies down the tree: a group at 0.5 inside another at 0.5 gives 0.25.
    state.alpha *= g->alpha;
    // The flag is only ever cleared, so a nested group cannot turn blocking back on below one that
    // lets points through.
    if (!g->blocksRaycasts) state.blocksRaycasts = false;
  }
  if (const UiAnimator* a = node->animator()) state.alpha *= a->pose().alpha;
}

}  // namespace

RectLayout UiWalker::LayoutOf(const GameObject& object, const RectTransform* node) {
  if (node) return node->layout();
  RectLayout stretched{glm::vec2(0.f), glm::vec2(1.f), glm::vec2(0.5f), glm::vec2(0.f), glm::vec2(0.f)};
  stretched.offset = glm::vec2(object.transform().localPosition());
  stretched.scale = glm::vec2(object.transform().localScale());
  return stretched;
}

UiNodeState UiWalker::Root(const Canvas& canvas, const GameObject& object, glm::vec2 screenSize) {
  UiNodeState state;
  state.place = canvas.RootPlacement(screenSize);
  ApplyParts(ExactComponent<RectTransform>(object), state);
  return state;
}

bool UiWalker::Enter(const GameObject& child, const UiNodeState& parent, UiNodeState& out, RectTransform*& node) {
  if (!child.activeSelf()) return false;
  node = ExactComponent<RectTransform>(child);
  // The parent's values are copied into out before ApplyParts, which modifies what it finds there.
  out.place = UiPlacement::Child(parent.place, LayoutOf(child, node));
  out.alpha = parent.alpha;
  out.blocksRaycasts = parent.blocksRaycasts;
  ApplyParts(node, out);
  return true;
}

UiPlacement UiWalker::PlacementOf(const GameObject& object) {
  const glm::vec2 screen{float(Screen::width()), float(Screen::height())};
  const Canvas* canvas = ExactComponent<Canvas>(object);
  if (canvas && canvas->isRootCanvas()) return canvas->RootPlacement(screen);
  const Transform* parent = object.transform().parent();
  if (!parent) {
    // Not under a canvas: laid out on the screen as a default canvas would.
    const float scale = std::min(screen.x / Screen::kReferenceWidth, screen.y / Screen::kReferenceHeight);
    return UiPlacement::Child(UiPlacement::Screen(screen, scale), LayoutOf(object, ExactComponent<RectTransform>(object)));
  }
  return UiPlacement::Child(PlacementOf(parent->gameObject()), LayoutOf(object, ExactComponent<RectTransform>(object)));
}

}  // namespace engine
