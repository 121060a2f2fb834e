/*
 * Assembles a skill record from loose content; the by-value parameters are moved into place, so
 * strings and icon are copied only when the caller passes a named object.
 */
#include "game/core/SkillSettings.h"

namespace game {

SkillSettings SkillSettings::Make(std::string objectName, SkillTypes type, Fields fields) {
  SkillSettings s;
  s.name = std::move(objectName);
  s.SkillType = type;
  s._skillImage = std::move(fields.image);
  s._skillName = std::move(fields.skillName);
  s._skillDescription = std::move(fields.description);
  s._skillPercentage = std::move(fields.percentage);
  s._skillEventKeyName = std::move(fields.eventKeyName);
  s._skillColor = fields.color;
  s._isHaveDuration = fields.hasDuration;
  return s;
}

}  // namespace game
