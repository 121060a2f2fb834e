#pragma once
// A text label in its rectangle: bold outlined text (the interface font), placed by its
// alignment, one line per "\n". fontSize is the height of a line in canvas units. With
// bestFit the size shrinks (down to minFontSize) until the text fits the rectangle.
// Labels do not take part in the hit test unless raycastTarget is set: a label on a button
// does not need to (the button's image is hit), and a free-standing label should not stop
// taps on the game behind it.
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Text : public Graphic {
 public:
  Text();
  explicit Text(std::string text, float fontSize = 36.f);

  const std::string& text() const { return _text; }
  void SetText(std::string_view text);

  float fontSize = 36.f;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  Color outlineColor{0.12f, 0.1f, 0.25f, 0.95f};
  float outlineWidth = 0.1f;  // fraction of the line height; 0 for none
  bool shadow = true;
  Color shadowColor{0.f, 0.f, 0.1f, 0.35f};
  glm::vec2 shadowDistance{0.f, -3.f};  // canvas units, y up
  bool bestFit = false;
  float minFontSize = 12.f;

  int lineCount() const;
  void Paint(const UiPaintContext& context) override;

 private:
  std::string _text;
};

}  // namespace engine
