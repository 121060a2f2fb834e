#pragma once
// The skill record: one per skill, loaded from the "Skills" resource folder; the payload of
// OnUseSkill. Each handler of that channel acts only on its own SkillType.
#include <string>

#include "engine/render/Color.h"
#include "game/core/SkillIcon.h"

namespace game {

class SkillSettings {
 public:
  enum class SkillTypes : int {
    DoubleShoot = 0,
    TowerAutoRotate = 1,
    BonusTurret = 2,
    TurretLevelUp = 3,
    HoleTurrets = 4,
    MultipleClickArea = 5,
    MaxFireRate = 6,
    SpecialRoute = 7,
  };

  const SkillIcon& SkillImage() const { return _skillImage; }
  void SetSkillImage(SkillIcon image) { _skillImage = std::move(image); }
  const std::string& SkillName() const { return _skillName; }
  const std::string& SkillDescription() const { return _skillDescription; }
  const std::string& SkillPercentage() const { return _skillPercentage; }
  const std::string& SkillEventKeyName() const { return _skillEventKeyName; }
  const engine::Color& SkillColor() const { return _skillColor; }
  bool IsHaveDuration() const { return _isHaveDuration; }

  // The asset's object name (its file name); a remote-configuration key of the skill order.
  std::string name;
  SkillTypes SkillType = SkillTypes::DoubleShoot;

  // Content code fills the record as the editor would.
  struct Fields {
    SkillIcon image;
    std::string skillName, description, percentage, eventKeyName;
    engine::Color color{1, 1, 1, 1};
    bool hasDuration = false;
  };
  static SkillSettings Make(std::string objectName, SkillTypes type, Fields fields);

 private:
  SkillIcon _skillImage;
  std::string _skillName;
  std::string _skillDescription;
  std::string _skillPercentage;
  std::string _skillEventKeyName;
  engine::Color _skillColor{1, 1, 1, 1};
  bool _isHaveDuration = false;
};

}  // namespace game
