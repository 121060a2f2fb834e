#pragma once
// Draws the enabled root canvases through the overlay, back to front: each canvas's objects in
// hierarchy order (a node, then its children in sibling order), each node's graphic and its
// self-drawn selectable (slider, toggle). Hidden objects and fully transparent subtrees are
// skipped. Called by the renderer once per drawn frame; headless nothing calls it.
namespace engine {

class OverlayCanvas;

class UiPainter {
 public:
  static void Paint(OverlayCanvas& canvas);

  // Makes Paint the overlay's painter (done while a canvas is enabled).
  static void Install();
  static void Uninstall();
};

}  // namespace engine
