/*
 * Drives one card of the skill panel. GetSkill fills the card from a skill's settings and keeps
 * them as the current skill; nothing can be used or claimed before that. The card's own button
 * goes straight to UseSkill, which raises OnUseSkill, tells the panel and then counts the use; the
 * claim button goes through ClaimSkill and a rewarded video first, and ends in the same UseSkill.
 * Turret skills take their icon from the panel, so the card looks up its SkillCanvasController
 * while it is being filled.
 */
#include "game/boosts/SkillButton.h"

#include <cmath>

#include "engine/platform/Log.h"
#include "engine/platform/PreferenceForms.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/boosts/SkillCanvasController.h"
#include "game/core/EventManager.h"
#include "game/core/GlobalPersistData.h"
#include "game/core/SkillSettings.h"
#include "game/fleet/LevelManager.h"
#include "game/publisher/Orvix.h"
#include "game/publisher/Params.h"
#include "game/publisher/RemoteConfig.h"

namespace game {
namespace {

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

SkillButton::SkillButton(References references) : _refs(std::move(references)) {}

void SkillButton::Awake() {
  // OnEnable binds its listener through _button, so this has to run first; without a Button on
  // this object the card has no tap of its own.
  if (auto* own = gameObject().GetComponent<engine::Button>()) _button = own->RefTo(own);
  if (engine::Button* claim = _refs.claimButton.Get())
    if (auto* face = claim->gameObject().GetComponent<engine::Image>()) face->SetMaterial(engine::UiMaterial::Normal);
}

void SkillButton::OnEnable() {
  // The listeners hold a Ref, so a click that comes after the card is gone does nothing.
  engine::Ref<SkillButton> self = RefTo(this);
  if (engine::Button* own = _button.Get()) own->onClick.AddListener([self] {
      if (self) self->UseSkill();
    });
  if (engine::Button* claim = _refs.claimButton.Get()) claim->onClick.AddListener([self] {
      if (self) self->ClaimSkill();
    });
}

void SkillButton::OnDisable() {
  if (engine::Button* own = _button.Get()) own->onClick.RemoveAllListeners();
  if (engine::Button* claim = _refs.claimButton.Get()) claim->onClick.RemoveAllListeners();
}

bool SkillButton::isNew() const { return _refs.newObj && _refs.newObj->activeSelf(); }

void SkillButton::GetSkill(std::shared_ptr<SkillSettings> skillSettings) {
  if (!skillSettings) return;
  SkillSettings& skill = *skillSettings;

  const std::string newKey = skill.SkillName() + kNewSuffix;
  // The badge needs both an unset key and level 1. The key is written only together with the
  // badge, so a skill first dealt at level 3 gets neither.
  const bool firstTime = !engine::PreferenceForms::GetBool(newKey, false) && GlobalPersistData::Instance().CurrentLevel == 1;
  if (engine::GameObject* badge = _refs.newObj.Get()) badge->SetActive(firstTime);
  if (firstTime) engine::PreferenceForms::SetBool(newKey, true);

  if (auto* panel = gameObject().GetComponentInParent<SkillCanvasController>())
    _skillCanvasController = panel->RefTo(panel);
  // Only the pointer moves; skill still refers to the same record, now held by the member.
  _currentSkillSettings = std::move(skillSettings);

  SetText(_refs.skillNameText, skill.SkillName());
  SetText(_refs.skillDescriptionText, skill.SkillDescription());
  const std::string power = skill.IsHaveDuration() ? skill.SkillPercentage() : std::string();
  SetText(_refs.skillPowerText, power);
  if (engine::GameObject* badge = _refs.skillPowerBadge.Get()) badge->SetActive(!power.empty());

  // The turret skills show the turret they would give; the chip then shows the same.
  using Type = SkillSettings::SkillTypes;
  SkillIcon icon = skill.SkillImage();
  if (skill.SkillType == Type::TurretLevelUp || skill.SkillType == Type::BonusTurret) {
    const LevelManager* levels = LevelManager::Instance();
    // Levels count from 1 and icons from 0: level 3 takes icon 2. Without a LevelManager the level
    // is 0, which fails the range test and keeps the skill's own icon.
    const int level = !levels ? 0
                      : skill.SkillType == Type::TurretLevelUp ? levels->TurretLevelUpLevel
                                                                : levels->BonusTurretSkillLevel;
    const SkillCanvasController* panel = _skillCanvasController.Get();
    if (panel && level >= 1 && level <= static_cast<int>(panel->SkillTurretIcons().size()))
      icon = panel->SkillTurretIcons()[static_cast<size_t>(level - 1)];
    else
      engine::Log::Warning("SkillButton: no turret icon for level " + std::to_string(level) + "; the skill's own icon shown");
  }
  icon.ApplyTo(_refs.skillIcon.Get(), _refs.skillIconGlyph.Get());
  // Writes the icon shown back into the shared record, so the card and later readers of the record
  // agree. The icon is moved from here, so ApplyTo has to come first.
  skill.SetSkillImage(std::move(icon));
}

// Zero is accepted; a negative, NaN or infinite setting falls back to kDefaultDuration. The key is
// built from name, not from SkillName().
float SkillButton::DurationOf(const SkillSettings& skill) {
  const std::string key = skill.name + kDurationSuffix;
  const float seconds = RemoteConfig::GetInstance().GetFloat(key, kDefaultDuration);
  if (std::isfinite(seconds) && seconds >= 0.f) return seconds;
  engine::Log::Warning(key + " " + std::to_string(seconds) + " is not a time; 20 s used");
  return kDefaultDuration;
}

void SkillButton::UseSkill() {
  if (!_currentSkillSettings) return;
  // Keeps the record alive even if the panel deals new cards during the raise.
  const std::shared_ptr<SkillSettings> skill = _currentSkillSettings;
  EventManager::OnUseSkill.Raise(skill.get(), DurationOf(*skill));
  if (SkillCanvasController* panel = _skillCanvasController.Get()) panel->OnSkillClick(*this);
  SendUseEvent();
}

void SkillButton::SendUseEvent() const {
  const std::string& key = _currentSkillSettings->SkillEventKeyName();
  if (key.empty()) return;
  // The stored number is that of the next use: the first use finds nothing, sends 1 and stores 2.
  const int count = engine::Preferences::GetInt(key, 1);
  Params params = Params::New();
  params.Set(key + " count", count);
  Orvix::Event(key, GlobalPersistData::Instance().CurrentLevel, &params);
  engine::Preferences::SetInt(key, count + 1);
}

void SkillButton::ClaimSkill() {
  SkillCanvasController* panel = _skillCanvasController.Get();
  if (!_currentSkillSettings || !panel) return;
  // Card and panel can each be gone when the video ends, so both are held as Refs and tested
  // before use.
  engine::Ref<SkillButton> self = RefTo(this);
  engine::Ref<SkillCanvasController> p = panel->RefTo(panel);
  panel->ShowRewardedAd(kRewardedPrefix + _currentSkillSettings->SkillEventKeyName(), [self, p](bool granted) {
    if (!granted) return;  // the panel stays open
    // A grant for a panel that has closed meanwhile would be a third pick.
    if (!self || !p || p->state() != SkillCanvasController::PanelState::Picked) {
      engine::Log::Warning("SkillButton: a video was granted after the skill panel closed; no skill given");
      return;
    }
    self->UseSkill();
  });
}

}  // namespace game
