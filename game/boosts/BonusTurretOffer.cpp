/*
 * Offers a bonus turret two levels above a stored index and shows its model in a slot. The index
 * is the shared state: Restore loads it from the level record, ReachedNewTurret moves it, and
 * SetTurret clamps it, saves it and updates the model. A claim spawns the turret, counts it and
 * picks the next offer. CheckBonusTurretCanClick compares the laser count with the level's maximum
 * and switches the button, marker and idle motion together.
 */
#include "game/boosts/BonusTurretOffer.h"

#include <algorithm>
#include <string>

#include "engine/platform/Log.h"
#include "engine/platform/PreferenceForms.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModelSlot.h"
#include "game/core/EventManager.h"
#include "game/core/LevelPersistData.h"

namespace game {
namespace {
// The swell goes to 1.24 times normal size, taking one second each way.
constexpr float kIdleScale = 1.24f;
constexpr float kIdleSeconds = 1.f;
}  // namespace

void BonusTurretOffer::Restore() {
  // The saved index is clamped because the laser list may be shorter than when it was stored.
  _lastTurretLevel = Clamped(LevelPersistData::Instance().LastTurretIndexBonusTurret);
  if (LevelPersistData::Instance().IsBonusTurretPopUpShouldShow)
    SetTurret(_lastTurretLevel);
  else if (engine::Button* button = _refs.bonusTurretButton.Get())
    button->gameObject().SetActive(false);
  CheckBonusTurretCanClick();
}

// A new turret clears the used flag in memory and in the preferences, so the next claim lowers the
// offer again. Level 7 gives index 5, and a claim then spawns 5 + 2 = 7. The index is neither
// clamped nor saved until SetTurret runs.
void BonusTurretOffer::ReachedNewTurret(int level) {
  _isUsedBonusTurretBoost = false;
  engine::PreferenceForms::SetBool(kUsedKey, false);
  _lastTurretLevel = level - 2;  // the model changes when the pop-up opens
}

void BonusTurretOffer::NoThanksBonusTurret() { SetTurret(_lastTurretLevel); }

void BonusTurretOffer::CheckBonusTurretCanClick() {
  engine::Button* button = _refs.bonusTurretButton.Get();
  const LevelPersistData& record = LevelPersistData::Instance();
  const bool full = record.LaserCount >= static_cast<float>(record.MaxLaserCountLevel);
  if (engine::GameObject* marker = _refs.maxTurretObj.Get()) marker->SetActive(full);
  if (full) {
    StopTurret();
  } else if (!_shouldTurretHolderMove) {
    _shouldTurretHolderMove = true;
    MoveTurret();
  }
  if (!button) return;
  button->interactable = !full;
  if (auto* image = button->gameObject().GetComponent<engine::Image>())
    image->SetMaterial(full ? engine::UiMaterial::Grey : engine::UiMaterial::Normal);
}

void BonusTurretOffer::UseBonusTurretBoost() {
  // The spawn uses the index before SetTurret changes it, so the player gets the turret that was
  // on offer.
  if (_spawn) _spawn(_lastTurretLevel + 2);
  LevelPersistData::Instance().LaserCount += 1;
  EventManager::OnIncrementalUpgrade.Raise();
  // The stored flag is read again here, so a claim made in an earlier session still counts.
  _isUsedBonusTurretBoost = engine::PreferenceForms::GetBool(kUsedKey, false);
  if (_isUsedBonusTurretBoost) {
    SetTurret(_lastTurretLevel);
    return;
  }
  // Only the first claim after a new turret steps the offer down, and not below 0. From index 5 it
  // spawns level 7 and leaves 4; the next claim spawns level 6 and stays at 4.
  SetTurret(std::max(_lastTurretLevel - 1, 0));
  _isUsedBonusTurretBoost = true;
  engine::PreferenceForms::SetBool(kUsedKey, true);
}

// Also shows the button, so declining or claiming leaves the offer visible. The index is saved
// even when there is no slot to draw in.
void BonusTurretOffer::SetTurret(int index) {
  if (engine::Button* button = _refs.bonusTurretButton.Get()) button->gameObject().SetActive(true);
  _lastTurretLevel = Clamped(index);
  LevelPersistData::Instance().LastTurretIndexBonusTurret = _lastTurretLevel;
  engine::ModelSlot* slot = _refs.turretHolder.Get();
  if (!slot) return;
  if (LasersListInAsset.empty())
    slot->Clear();
  else
    slot->Show(*LasersListInAsset[static_cast<size_t>(_lastTurretLevel)]);
}

bool BonusTurretOffer::shown() const {
  const engine::Button* button = _refs.bonusTurretButton.Get();
  return button && button->gameObject().activeSelf();
}

bool BonusTurretOffer::interactable() const {
  const engine::Button* button = _refs.bonusTurretButton.Get();
  return button && button->interactable;
}

// The upper bound is the smaller of kHighestIndex and the last list position: three lasers allow
// at most 2, so 5 becomes 2 with a warning. An empty list leaves kHighestIndex as the bound, and
// SetTurret then clears the slot instead of indexing.
int BonusTurretOffer::Clamped(int index) const {
  const int highest = LasersListInAsset.empty() ? kHighestIndex
                                                : std::min(kHighestIndex, static_cast<int>(LasersListInAsset.size()) - 1);
  const int clamped = std::clamp(index, 0, highest);
  if (clamped != index)
    engine::Log::Warning("Bonus turret index " + std::to_string(index) + " is outside 0.." + std::to_string(highest) +
                         "; " + std::to_string(clamped) + " used");
  return clamped;
}

// A slow swell and back, in game time, while the offer can be taken.
void BonusTurretOffer::MoveTurret() {
  engine::ModelSlot* slot = _refs.turretHolder.Get();
  if (!slot) return;
  _idle = engine::Tweens::Scale(slot->transform(), kIdleScale, kIdleSeconds)
              .SetEase(engine::Ease::OutBack)
              .SetLoops(-1, engine::LoopType::Yoyo);
}

void BonusTurretOffer::StopTurret() {
  _shouldTurretHolderMove = false;
  _idle.Kill();
  // Killing the tween can leave the model partway through a swell, so its scale is set back to 1.
  if (engine::ModelSlot* slot = _refs.turretHolder.Get()) slot->transform().SetLocalScale(glm::vec3(1.f));
}

}  // namespace game
