#pragma once
// A text label in the 3D world (money values over coins and bursts). It lies in its object's
// xy plane, readable from the -z side (a camera looking along +z sees it the right way round),
// centred vertically on the object; with faceCamera it turns to the camera instead.
// Plain data headless; the renderer bakes the glyphs.
#include <string>

#include "engine/render/Color.h"
#include "engine/scene/Component.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

class TextMesh : public Component {
 public:
  TextMesh() = default;
  explicit TextMesh(std::string text) : text(std::move(text)) {}

  std::string text;
  Color color = Colors::White;
  float characterSize = 0.5f;  // height of a line, world units (times the object's scale)
  TextAlignment alignment = TextAlignment::Center;
  Color outlineColor{0.f, 0.f, 0.f, 0.85f};
  float outlineWidth = 0.06f;  // fraction of the line height; 0 for none
  bool faceCamera = false;

  void OnEnable() override;
  void OnDisable() override;
  ~TextMesh() override;

 private:
  template <class>
  friend class RenderList;
  int _renderSlot = -1;
};

}  // namespace engine
