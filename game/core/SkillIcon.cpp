/*
 * Copies one icon's values into its two widgets; a null one is skipped without affecting the
 * other.
 */
#include "game/core/SkillIcon.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void SkillIcon::ApplyTo(engine::Image* image, engine::Text* glyphLabel) const {
  if (image) image->sprite = face;
  if (glyphLabel) {
    glyphLabel->SetText(glyph);
    glyphLabel->color = glyphColor;
  }
}

}  // namespace game
