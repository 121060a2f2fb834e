#pragma once
// A skill's picture on its card and timer chip: a face (the interface has no bitmaps) and a
// short glyph drawn over it. The turret skills show the icon of the turret they would give.
#include <string>

#include "engine/ui/Sprite.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

struct SkillIcon {
  engine::Sprite face;
  std::string glyph;
  engine::Color glyphColor{1.f, 1.f, 1.f, 1.f};

  // Puts it on an icon image and the glyph label over it (either may be null).
  void ApplyTo(engine::Image* image, engine::Text* glyphLabel) const;
};

}  // namespace game
