/*
 * Paints the interface by walking down from each root canvas and passing the placement and opacity
 * of every node on to its children. A node paints before its children, so they land on top of it.
 * Install hands Paint to the overlay, and Uninstall takes it away again.
 */
#include "engine/ui/UiPainter.h"

#include "engine/render/OverlayCanvas.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRegistry.h"
#include "engine/ui/UiWalker.h"

namespace engine {
namespace {

constexpr float kInvisible = 1e-3f;

void PaintBelow(OverlayCanvas& canvas, GameObject& object, RectTransform* node, const UiNodeState& state, float now) {
  // Returning here drops the whole subtree, not just this node.
  if (state.alpha <= kInvisible) return;
  if (node) {
    // The selectable's tint goes to the graphic on the same object; without one, white leaves
    // colours unchanged when multiplied.
    Selectable* selectable = node->selectable();
    const UiPaintContext context{canvas, state.place, state.place.screenRect(), state.alpha,
                                 selectable ? selectable->StateColor() : Colors::White, now, canvas.size().y};
    Graphic* g = node->graphic();
    if (g) g->Paint(context);
    if (selectable && selectable->PaintsItself()) selectable->Paint(context);
    // A graphic that owns its children ends the walk here, so they are not painted by the loop
    // below.
    if (g && g->OwnsChildren()) return;
  }
  for (const auto& child : object.children()) {
    UiNodeState inner;
    RectTransform* childNode = nullptr;
    if (UiWalker::Enter(*child, state, inner, childNode)) PaintBelow(canvas, *child, childNode, inner, now);
  }
}

}  // namespace

void UiPainter::Paint(OverlayCanvas& canvas) {
  // Read once, so all canvases in a frame are drawn for the same moment.
  const float now = Time::unscaledTime();
  for (Canvas* c : UiRegistry::canvases()) {
    if (!c->isRootCanvas()) continue;
    GameObject& root = c->gameObject();
    PaintBelow(canvas, root, ExactComponent<RectTransform>(root), UiWalker::Root(*c, root, canvas.size()), now);
  }
}

void UiPainter::Install() { OverlayCanvas::SetPainter(&UiPainter::Paint); }
void UiPainter::Uninstall() { OverlayCanvas::SetPainter(nullptr); }

}  // namespace engine
