/*
 * Runs the skill panel as a small state machine: Closed, Waiting, Open, Picked and back to Closed.
 * Awake collects the cards and builds the rotation; a request goes through OpenSkillPanel, which
 * starts the delay, to ShowPanel, which deals records to the cards and takes a pause ticket. The
 * first OnSkillClick turns the cards into video offers, and a second one or NoThanks ends in
 * DisableSkillPanel, which restores the cards, releases the pause and reopens if another request
 * came meanwhile. A stored index carries the rotation from one panel to the next.
 */
#include "game/boosts/SkillCanvasController.h"

#include <algorithm>

#include "engine/platform/Haptics.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/boosts/SkillButton.h"
#include "game/core/EventManager.h"
#include "game/core/LevelPersistData.h"
#include "game/core/SkillSettings.h"
#include "game/fleet/LevelManager.h"
#include "game/publisher/RemoteConfig.h"

namespace game {
namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// The object that shrinks away when its card is picked.
engine::GameObject* SlotOf(SkillButton& card) {
  // A card at the root of the scene has no slot; the callers check for null and then skip the
  // shrink or the restore.
  engine::Transform* parent = card.transform().parent();
  return parent ? &parent->gameObject() : nullptr;
}

}  // namespace

SkillCanvasController::SkillCanvasController(Settings settings) : _settings(std::move(settings)) {}

void SkillCanvasController::Awake() {
  if (engine::GameObject* cards = _settings.triplePanel.Get()) {
    std::vector<SkillButton*> found;
    cards->GetComponentsInChildren<SkillButton>(found, true);
    // The order of this list is the order in which ShowPanel deals the skills.
    for (SkillButton* card : found) _tripleSkillButtons.push_back(card->RefTo(card));
  }
  // The map number is the build index less one, so the scene with build index 3 loads its icons
  // from "Level_2".
  const int map = engine::SceneManager::Get().GetActiveScene().buildIndex() - 1;
  for (const auto& icon : engine::Resources::LoadAll<SkillIcon>("Level_" + std::to_string(map)))
    _skillTurretIcons.push_back(*icon);
  BuildRotation();
  SetShown(_settings.blackPanel, false);
  SetShown(_settings.triplePanel, false);
  if (engine::Button* noThanks = _settings.noThanksButton.Get()) noThanks->gameObject().SetActive(false);
}

// Fills _allSkillSettings and restores the index into it. With skills A, B, C loaded and remote
// keys 2, 0, 1, the rotation becomes B, C, A.
void SkillCanvasController::BuildRotation() {
  std::vector<std::shared_ptr<SkillSettings>> loaded;
  // Own copies: a card writes the turret icon it shows back into its record.
  for (const auto& asset : engine::Resources::LoadAll<SkillSettings>(_settings.skillsFolder))
    loaded.push_back(std::make_shared<SkillSettings>(*asset));
  if (loaded.empty()) {
    engine::Log::Error("SkillCanvasController: no skill records in \"" + _settings.skillsFolder +
                       "\"; the skill panel never opens");
    return;
  }

  // A complete permutation of 0 .. n-1 from the remote keys gives the order; anything less
  // would offer some skill twice and another never, so the load order is kept.
  const RemoteConfig& remote = RemoteConfig::GetInstance();
  const int n = static_cast<int>(loaded.size());
  std::vector<std::shared_ptr<SkillSettings>> ordered(loaded.size());
  int keyed = 0;
  bool permutation = true;
  for (const auto& skill : loaded) {
    if (!remote.Has(skill->name)) {
      permutation = false;
      continue;
    }
    ++keyed;
    const int at = remote.GetInt(skill->name, -1);
    // A filled slot means that two skills share a key. When all n keys pass this test they are
    // distinct and in range, so they fill all n slots and the ordered list holds no null.
    if (at < 0 || at >= n || ordered[static_cast<size_t>(at)]) {
      permutation = false;
      continue;
    }
    ordered[static_cast<size_t>(at)] = skill;
  }
  if (permutation) {
    _allSkillSettings = std::move(ordered);
  } else {
    _allSkillSettings = std::move(loaded);
    engine::Log::Info(keyed == 0 ? "Skill order: no remote keys; the skills are offered in load order"
                                 : "Skill order: the remote keys are not a complete order of " + std::to_string(n) +
                                       " skills; the skills are offered in load order");
  }

  // With 5 skills a stored 5 is accepted and ShowPanel wraps it to 0, while a stored 6 is logged
  // and replaced here.
  _currentSkillIndex = engine::Preferences::GetInt(kIndexKey, 0);
  // One past the end is where the last panel left off; anything else outside is stale.
  if (_currentSkillIndex < 0 || _currentSkillIndex > n) {
    engine::Log::Warning(std::string("Stored ") + kIndexKey + " " + std::to_string(_currentSkillIndex) +
                         " is outside the rotation of " + std::to_string(n) + "; 0 used");
    _currentSkillIndex = 0;
  }
}

void SkillCanvasController::OnEnable() {
  EventManager::OnOpenSkillUi.Subscribe(this, &SkillCanvasController::OpenSkillPanel);
  if (engine::Button* noThanks = _settings.noThanksButton.Get()) {
    // The listener holds a reference that it tests at the click, so a click that arrives after
    // this component is gone does nothing.
    engine::Ref<SkillCanvasController> self = RefTo(this);
    noThanks->onClick.AddListener([self] {
      if (self) self->NoThanks();
    });
  }
}

void SkillCanvasController::OnDisable() {
  EventManager::OnOpenSkillUi.Unsubscribe(this, &SkillCanvasController::OpenSkillPanel);
  if (engine::Button* noThanks = _settings.noThanksButton.Get()) noThanks->onClick.RemoveAllListeners();
  // A panel that goes with its scene must not leave the game frozen.
  PauseRegistry::Close(_pause);
  // Forgetting the ticket keeps a later DisableSkillPanel from closing the same one again.
  _pause = PauseRegistry::kNoTicket;
  _openDelay = 0;
  _openAfterClose = false;
  // If the state stayed at Waiting, OpenSkillPanel would take later requests for repeats and
  // merely queue them.
  if (_state == PanelState::Waiting) _state = PanelState::Closed;
}

// --- opening -------------------------------------------------------------------------

void SkillCanvasController::OpenSkillPanel() {
  if (_allSkillSettings.empty() || _tripleSkillButtons.empty()) {
    engine::Log::Warning("SkillCanvasController: nothing to deal; the skill panel stays closed");
    return;
  }
  if (_state != PanelState::Closed) {
    // Taps on the open panel still break the bricks behind it: the panel they earn comes next.
    _openAfterClose = true;
    return;
  }
  // Set before the delay starts, so a second request within that second is queued instead of
  // starting a second timer.
  _state = PanelState::Waiting;
  _openDelay = WaitAndAction(kOpenDelay, [this] { ShowPanel(); });
}

void SkillCanvasController::ShowPanel() {
  _openDelay = 0;
  if (engine::Button* noThanks = _settings.noThanksButton.Get()) noThanks->gameObject().SetActive(false);
  SetShown(_settings.blackPanel, true);
  SetShown(_settings.triplePanel, true);
  for (const auto& hidden : _settings.hiddenWhileOpen) SetShown(hidden, false);

  // Deals from the stored index onwards. With 4 skills, index 1 and skill 2 unable to act, three
  // cards get skills 1, 3 and 0. If no skill can act, the search comes back to where it began
  // after n steps and that skill is dealt anyway, so a card is not left empty. With fewer usable
  // skills than cards, a skill repeats.
  const int n = static_cast<int>(_allSkillSettings.size());
  if (_currentSkillIndex >= n) _currentSkillIndex = 0;
  int i = _currentSkillIndex;
  for (const auto& cardRef : _tripleSkillButtons) {
    SkillButton* card = cardRef.Get();
    if (!card) continue;
    // Skip what cannot act now, and a skipped skill's replacement too, for at most one round.
    for (int tries = 0; tries < n && !CanActNow(*_allSkillSettings[static_cast<size_t>(i)]); ++tries) i = NextIndex(i);
    card->GetSkill(_allSkillSettings[static_cast<size_t>(i)]);
    i = NextIndex(i);
  }
  // The start moves by one per panel, however many cards were dealt or skills skipped: skills 0,
  // 1, 2 are followed by 1, 2, 3. It is stored when the panel is shown, so leaving the game before
  // a pick does not bring the same start again. The value can reach n here; the wrap happens at
  // the next deal.
  ++_currentSkillIndex;
  engine::Preferences::SetInt(kIndexKey, _currentSkillIndex);

  _state = PanelState::Open;
  // The ticket has to be kept: DisableSkillPanel and OnDisable need it to let the game run again.
  _pause = PauseRegistry::Open(kPauseSource);
}

bool SkillCanvasController::CanActNow(const SkillSettings& skill) const {
  using Type = SkillSettings::SkillTypes;
  if (skill.SkillType == Type::BonusTurret) {
    const LevelPersistData& level = LevelPersistData::Instance();
    return level.LaserCount < static_cast<float>(level.MaxLaserCountLevel);
  }
  if (skill.SkillType == Type::TurretLevelUp) {
    const LevelManager* levels = LevelManager::Instance();
    // Without a level manager nothing says that the turrets are at the top level, so the skill
    // counts as usable.
    return !(levels && levels->AllTurretsMaxLevel);
  }
  return true;
}

// Needs a rotation that is not empty, since the remainder divides by its size; OpenSkillPanel
// turns requests away when there are no records.
int SkillCanvasController::NextIndex(int i) const {
  return (i + 1) % static_cast<int>(_allSkillSettings.size());
}

// --- picks ---------------------------------------------------------------------------

void SkillCanvasController::OnSkillClick(SkillButton& picked) {
  // The flag tells the two picks apart: the first call is the free one and goes on below, the next
  // one follows a claim and just closes the panel.
  if (_isFirstSkillUsed) {
    DisableSkillPanel();
    return;
  }
  engine::Haptics::Play(engine::HapticType::Medium);
  // Unscaled: all of this plays while the game stands still.
  if (engine::GameObject* slot = SlotOf(picked)) {
    engine::Ref<engine::GameObject> s = slot->ref();
    // The handle is kept so that closing the panel can stop a shrink that is still running.
    _shrink = engine::Tweens::Scale(slot->transform(), 0.f, kShrinkSeconds)
                  .SetEase(engine::Ease::Linear)
                  .SetUpdate(true)
                  .OnComplete([s] {
                    if (s) s->SetActive(false);  // the row closes up over the two cards left
                  });
  }
  // From here on the cards can be taken through their claim buttons alone; switching off their own
  // buttons prevents a second free pick.
  for (const auto& cardRef : _tripleSkillButtons)
    if (SkillButton* card = cardRef.Get()) {
      if (engine::Button* claim = card->ClaimButton()) claim->gameObject().SetActive(true);
      if (engine::Button* own = card->button()) own->interactable = false;
    }
  engine::Ref<engine::Button> noThanks = _settings.noThanksButton;
  // A tween with an empty step function serves as the timer, because it can run on unscaled time
  // while the panel's pause is on. Its callback holds the button's reference rather than this
  // component.
  _noThanksTimer = engine::Tweens::Value<float>(1.f, 0.f, kNoThanksDelay, [](float) {}, &gameObject())
                       .SetEase(engine::Ease::Linear)
                       .SetUpdate(true)
                       .OnComplete([noThanks] {
                         if (noThanks) noThanks->gameObject().SetActive(true);
                       });
  if (_settings.logPopUp) _settings.logPopUp(kPopUpId, true);
  _isFirstSkillUsed = true;
  _state = PanelState::Picked;
}

// The callback is handed on to the scene's video function. Without one it is answered with false
// before this method returns, so a claim gets its reply either way and the caller must be ready
// for an immediate one.
void SkillCanvasController::ShowRewardedAd(const std::string& logId, std::function<void(bool)> callback) {
  if (_settings.displayRewardedAd) {
    _settings.displayRewardedAd(logId, std::move(callback));
    return;
  }
  engine::Log::Warning("SkillCanvasController: no rewarded videos in this scene; the claim is refused");
  EventManager::OnAdIsNotReady.Raise();
  callback(false);
}

void SkillCanvasController::NoThanks() {
  engine::Haptics::Play(engine::HapticType::Medium);
  if (_settings.logPopUp) _settings.logPopUp(kPopUpId, false);
  DisableSkillPanel();
}

void SkillCanvasController::DisableSkillPanel() {
  // Both tweens are stopped before anything is restored. A shrink still running could scale down
  // and hide a slot that was just put back, and the timer could show the no-thanks button after
  // the panel has closed.
  _shrink.Kill();
  _noThanksTimer.Kill();
  for (const auto& cardRef : _tripleSkillButtons)
    if (SkillButton* card = cardRef.Get()) {
      if (engine::GameObject* slot = SlotOf(*card)) {
        // Undoes the shrink of the picked card. The loop covers all the slots, so it need not know
        // which card was picked.
        slot->transform().SetLocalScale(glm::vec3(1.f));
        slot->SetActive(true);
      }
      if (engine::Button* claim = card->ClaimButton()) claim->gameObject().SetActive(false);
      if (engine::Button* own = card->button()) own->interactable = true;
    }
  if (engine::Button* noThanks = _settings.noThanksButton.Get()) noThanks->gameObject().SetActive(false);
  _isFirstSkillUsed = false;
  SetShown(_settings.blackPanel, false);
  SetShown(_settings.triplePanel, false);
  for (const auto& hidden : _settings.hiddenWhileOpen) SetShown(hidden, true);
  _state = PanelState::Closed;
  PauseRegistry::Close(_pause);
  _pause = PauseRegistry::kNoTicket;
  // The state is already Closed and the flag is cleared first; otherwise OpenSkillPanel would
  // queue the request again instead of starting it. Several requests made while the panel was up
  // lead to one further panel, which waits out the opening delay too.
  if (_openAfterClose) {
    _openAfterClose = false;
    OpenSkillPanel();
  }
}

}  // namespace game
