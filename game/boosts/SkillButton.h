#pragma once
// One card of the skill panel: shows a skill (icon, title, description, power label, and a
// badge the first time it is offered on the first map), takes it for free through its own
// button, or through a rewarded video with its claim button once the free pick is made.
// A use raises OnUseSkill with the skill's remote duration and counts the use in analytics.
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class SkillCanvasController;
class SkillSettings;

class SkillButton : public engine::Component {
 public:
  static constexpr float kDefaultDuration = 20.f;
  static inline const char* kDurationSuffix = "_Duration";
  static inline const char* kNewSuffix = "IsNew";
  static inline const char* kRewardedPrefix = "rw_";

  // What the scene sets.
  struct References {
    engine::Ref<engine::Button> claimButton;
    engine::Ref<engine::Image> skillIcon;
    engine::Ref<engine::Text> skillIconGlyph;
    engine::Ref<engine::Text> skillNameText;
    engine::Ref<engine::Text> skillDescriptionText;
    engine::Ref<engine::Text> skillPowerText;
    // Optional: what holds the power label, hidden when the label is empty.
    engine::Ref<engine::GameObject> skillPowerBadge;
    engine::Ref<engine::GameObject> newObj;
  };

  SkillButton() = default;
  explicit SkillButton(References references);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Puts a skill on the card (the panel keeps the record alive while the card shows it).
  void GetSkill(std::shared_ptr<SkillSettings> skillSettings);
  void UseSkill();
  void ClaimSkill();

  // The skill's remote duration: "<object name>_Duration", 20 s unless a sane time is set.
  static float DurationOf(const SkillSettings& skill);

  engine::Button* ClaimButton() const { return _refs.claimButton.Get(); }
  engine::Button* button() const { return _button.Get(); }
  const SkillSettings* currentSkill() const { return _currentSkillSettings.get(); }
  bool isNew() const;

 private:
  void SendUseEvent() const;

  References _refs;
  engine::Ref<engine::Button> _button;
  std::shared_ptr<SkillSettings> _currentSkillSettings;
  engine::Ref<SkillCanvasController> _skillCanvasController;
};

}  // namespace game
