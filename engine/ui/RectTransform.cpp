/*
 * Holds the layout values of an interface node and the links to the other interface components on
 * its object. The setters only write fields; size, worldRect and placement ask UiWalker on each
 * call, so a change shows at the next read. Attach and Detach keep both directions of a link, the
 * part's _node and the typed pointer here, in step as either side is enabled or disabled.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiAnimator.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiWalker.h"

namespace engine {

RectTransform& RectTransform::Create(GameObject& parent, std::string name) {
  return parent.CreateChild(std::move(name)).AddComponent<RectTransform>();
}

RectTransform& RectTransform::Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  // The anchor doubles as pivot: anchor (1, 1) with position (-10, -10) puts the top-right corner
  // 10 units inside the parent's.
  return Place(anchor, anchor, position, size);
}

RectTransform& RectTransform::Place(glm::vec2 anchor, glm::vec2 pivotPoint, glm::vec2 position, glm::vec2 size) {
  anchorMin = anchorMax = anchor;
  pivot = pivotPoint;
  anchoredPosition = position;
  sizeDelta = size;
  return *this;
}

RectTransform& RectTransform::Stretch(glm::vec2 min, glm::vec2 max) {
  anchorMin = glm::vec2(0.f);
  anchorMax = glm::vec2(1.f);
  SetOffsets(min, max);
  return *this;
}

RectTransform& RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  anchorMin = min;
  anchorMax = max;
  return *this;
}

void RectTransform::SetOffsets(glm::vec2 min, glm::vec2 max) {
  sizeDelta = max - min;
  // Uses the sizeDelta just set and the current pivot, so set the pivot first. Offsets (10, 10)
  // and (-10, -10) give sizeDelta (-20, -20), and position (0, 0) with a centred pivot or (10, 10)
  // with pivot (0, 0).
  anchoredPosition = min + sizeDelta * pivot;
}

glm::vec2 RectTransform::size() const { return placement().rectSize; }
ScreenRect RectTransform::worldRect() const { return placement().screenRect(); }
UiPlacement RectTransform::placement() const { return UiWalker::PlacementOf(gameObject()); }

RectLayout RectTransform::layout() const {
  // Filled by position, so the order must match the fields of RectLayout.
  RectLayout l{anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition};
  const Transform& t = transform();
  l.offset = glm::vec2(t.localPosition());
  l.scale = glm::vec2(t.localScale());
  // Scales multiply and offsets add, so effects combine without overwriting each other: a local
  // scale of 1.2 with a visual scale of 0.9 draws at 1.08.
  if (_selectable) l.scale *= _selectable->visualScale();
  if (_animator) {
    l.offset += _animator->pose().offset;
    l.scale *= _animator->pose().scale;
  }
  return l;
}

int RectTransform::GetSiblingIndex() const { return transform().GetSiblingIndex(); }
void RectTransform::SetSiblingIndex(int index) { transform().SetSiblingIndex(index); }
void RectTransform::SetAsLastSibling() {
  const Transform* parent = transform().parent();
  // This node is already among the children, so the last index is the count minus one. A root has
  // no siblings and is left alone.
  if (parent) SetSiblingIndex(parent->childCount() - 1);
}

// Parts enabled before this RectTransform existed (or while it was off) attach now.
void RectTransform::OnEnable() {
  for (const auto& c : gameObject().components())
    if (auto* part = dynamic_cast<UiBehaviour*>(c.get()); part && part->enabled() && !part->IsDestroyed())
      Attach(*part);
}

void RectTransform::OnDisable() {
  for (const auto& c : gameObject().components())
    if (auto* part = dynamic_cast<UiBehaviour*>(c.get()); part && part->_node == this) Detach(*part);
  // Cleared whatever the loop found, so the walks read no part through a disabled node.
  _graphic = nullptr;
  _selectable = nullptr;
  _group = nullptr;
  _animator = nullptr;
}

void RectTransform::Attach(UiBehaviour& part) {
  if (gameObject().GetComponent<RectTransform>() != this) return;  // a second one on the object is ignored
  part._node = this;
  // The casts rely on the UiPart each base class passes to its constructor. With two parts of one
  // kind the last attached takes the pointer. A part of kind Other gets only its _node.
  switch (part._part) {
    case UiPart::Graphic: _graphic = static_cast<Graphic*>(&part); break;
    case UiPart::Selectable: _selectable = static_cast<Selectable*>(&part); break;
    case UiPart::Group: _group = static_cast<CanvasGroup*>(&part); break;
    case UiPart::Animator: _animator = static_cast<UiAnimator*>(&part); break;
    case UiPart::Other: break;
  }
}

void RectTransform::Detach(UiBehaviour& part) {
  if (part._node != this) return;
  part._node = nullptr;
  switch (part._part) {
    // Compared first, since a later part of the same kind may have taken the pointer; detaching
    // the earlier one must not clear it.
    case UiPart::Graphic: if (_graphic == static_cast<Graphic*>(&part)) _graphic = nullptr; break;
    case UiPart::Selectable: if (_selectable == static_cast<Selectable*>(&part)) _selectable = nullptr; break;
    case UiPart::Group: if (_group == static_cast<CanvasGroup*>(&part)) _group = nullptr; break;
    case UiPart::Animator: if (_animator == static_cast<UiAnimator*>(&part)) _animator = nullptr; break;
    case UiPart::Other: break;
  }
}

}  // namespace engine
