#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// A child not yet laid out may still be stretched: its size is then not its sizeDelta.
glm::vec2 NaturalSize(const RectTransform& rt) { return rt.anchorMin == rt.anchorMax ? rt.sizeDelta : rt.size(); }
}  // namespace

void LayoutGroup::LateUpdate() { Rebuild(); }

// Works in the group's rectangle measured from its top-left corner, x right and y down,
// then writes each child's position from the top-left anchor (y up, as layout values are).
void LayoutGroup::Rebuild() {
  const RectTransform* self = rectTransform();
  if (!self) return;
  const glm::vec2 size = self->size();
  const Transform& t = transform();
  const int count = t.childCount();
  int n = 0;
  for (int i = 0; i < count; ++i) {
    const GameObject& child = t.GetChild(i).gameObject();
    if (child.activeSelf() && ExactComponent<RectTransform>(child)) ++n;
  }
  if (n == 0) return;

  const int main = _axis, cross = 1 - _axis;
  const glm::vec2 start(padding.left, padding.top);
  const glm::vec2 room(std::max(size.x - padding.left - padding.right, 0.f),
                       std::max(size.y - padding.top - padding.bottom, 0.f));
  const bool control[2] = {childControlWidth, childControlHeight};
  const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
  const glm::vec2 align = AnchorFraction(childAlignment);
  const float gaps = spacing * (n - 1);
  const float share = std::max((room[main] - gaps) / n, 0.f);

  // Sizes along the line, and the slack the line leaves.
  float total = gaps;
  for (int i = 0; i < count; ++i) {
    const GameObject& child = t.GetChild(i).gameObject();
    const RectTransform* rt = child.activeSelf() ? ExactComponent<RectTransform>(child) : nullptr;
    if (rt) total += control[main] ? share : NaturalSize(*rt)[main];
  }
  const float slack = std::max(room[main] - total, 0.f);
  const float slot = expand[main] && !control[main] ? slack / n : 0.f;
  float pen = start[main] + (expand[main] ? 0.f : slack * align[main]);

  for (int k = 0; k < count; ++k) {
    const int i = reverseArrangement ? count - 1 - k : k;
    GameObject& child = t.GetChild(i).gameObject();
    RectTransform* rt = child.activeSelf() ? ExactComponent<RectTransform>(child) : nullptr;
    if (!rt) continue;
    glm::vec2 childSize = NaturalSize(*rt);
    if (control[main]) childSize[main] = share;
    if (control[cross]) childSize[cross] = room[cross];
    glm::vec2 at(0.f);
    at[main] = pen + slot * align[main];
    at[cross] = start[cross] + (room[cross] - childSize[cross]) * align[cross];
    pen += childSize[main] + slot + spacing;

    rt->anchorMin = rt->anchorMax = glm::vec2(0.f, 1.f);
    rt->sizeDelta = childSize;
    rt->anchoredPosition = {at.x + rt->pivot.x * childSize.x, -(at.y + (1.f - rt->pivot.y) * childSize.y)};
  }
}

}  // namespace engine
