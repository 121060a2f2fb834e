#pragma once
// Lines up the active children of its object one after another along an axis (rows for
// HorizontalLayoutGroup, columns for VerticalLayoutGroup), inside its padding, spacing apart,
// the line placed by childAlignment. It drives each child's anchors (its parent's top-left),
// its position and, on the axes it controls, its size; other children keep their sizeDelta.
// childForceExpand spreads the children over the whole line: controlled ones grow to fill it,
// the others sit in equal shares of it.
// Runs in LateUpdate, after the frame's changes, before drawing and the next frame's hit tests;
// Rebuild() lays out at once for a caller that reads positions in the same frame.
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class LayoutGroup : public UiBehaviour {
 public:
  RectOffset padding;
  float spacing = 0.f;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;
  bool reverseArrangement = false;

  void Rebuild();
  void LateUpdate() override;

 protected:
  // axis 0 lines children up left to right, axis 1 top to bottom.
  explicit LayoutGroup(int axis) : UiBehaviour(UiPart::Other), _axis(axis) {}
  void OnWidgetEnable() override { Rebuild(); }

 private:
  int _axis;
};

}  // namespace engine
