/*
 * Stages the spectator scene from one row of a fixed table. Awake picks the row by the saved rank,
 * fills the labels, loads the turret templates and draws the turret levels; Start then takes the
 * circle from SplineController, raises the route events and spawns the turrets from what Awake
 * left in _routeCounter and _turretList. The spawned carriers form the roster through which
 * SplineController finds them. BackToLastLevel ends the scene with a fade and a scene load.
 */
#include "game/ui/AiLevelManager.h"

#include <algorithm>

#include "engine/math/Random.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/spline/SplineFollower.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GlobalPersistData.h"
#include "game/turrets/LaserController.h"
#include "game/turrets/LaserMovementController.h"
#include "game/turrets/SplineController.h"

namespace game {

// Values follow the field order of Rival, and a row's position is the rank counted from 0. The
// first row therefore stages 22 turrets of levels 7 to 8 on 8 routes.
const std::array<AiLevelManager::Rival, AiLevelManager::kRivals>& AiLevelManager::Rivals() {
  static const std::array<Rival, kRivals> rivals{{
      {"Level 17", "Level_2", 22, 7, 8, 8},
      {"Level 8", "Level_2", 16, 5, 7, 6},
      {"Level 4", "Level_1", 14, 4, 6, 4},
  }};
  return rivals;
}

void AiLevelManager::Awake() {
  GlobalPersistData& global = GlobalPersistData::Instance();
  _rank = global.WatchingPlayerRank;
  // The rank indexes both the table and the names, so it must lie in 0 to kRivals - 1. A saved 5
  // becomes 2 and -1 becomes 0, and the corrected value goes back into the record so that other
  // readers see the same rival.
  if (_rank < 0 || _rank >= kRivals) {
    const int clamped = std::clamp(_rank, 0, kRivals - 1);
    engine::Log::Warning("Saved WatchingPlayerRank " + std::to_string(_rank) + " names no rival; rival " +
                         std::to_string(clamped) + " shown");
    _rank = global.WatchingPlayerRank = clamped;
  }
  const Rival& rival = Rivals()[static_cast<size_t>(_rank)];
  if (engine::Text* level = _refs.levelText.Get()) level->SetText(rival.levelText);
  LasersListInAsset = engine::Resources::LoadAll<engine::Prefab>(rival.templateFolder);
  _routeCounter = rival.routes;
  _turretList.clear();
  // The upper bound of Range is exclusive, hence the + 1: levels 7 to 8 become Range(7, 9), which
  // gives 7 or 8.
  for (int i = 0; i < rival.turrets; ++i) _turretList.push_back(engine::Random::Range(rival.minLevel, rival.maxLevel + 1));
  if (engine::Text* name = _refs.nameText.Get())
    name->SetText("#" + std::to_string(_rank + 1) + " " + _refs.names[static_cast<size_t>(_rank)]);
}

void AiLevelManager::Start() {
  // The panel starts opaque, so the staging below stays covered until the fade at the end clears
  // it.
  if (engine::Image* fade = _refs.fadePanel.Get()) {
    fade->gameObject().SetActive(true);
    fade->color.a = 1.f;
  }
  if (SplineController* routes = SplineController::Instance()) _startSplineComputer = routes->CircularSpline;
  if (!_startSplineComputer) engine::Log::Error("The spectator scene has no circle route; its turrets stand still");
  // Each event makes SplineController add one turn. They come before the spawns, while no carrier
  // of this scene is on the roster yet and none has to be moved.
  for (int i = 0; i < _routeCounter; ++i) EventManager::OnAddRoute.Raise();
  AllLasersInGame.reserve(_turretList.size());
  AllLaserMovementParentsInGame.reserve(_turretList.size());
  for (int level : _turretList) SpawnNewLaser(kStartPercent, level, false, false);
  Fade(0.f, [fade = _refs.fadePanel] {
    if (fade) fade->gameObject().SetActive(false);  // lets taps through to the back button
  });
}

// Creates a carrier, hangs a turret of the wanted level on it, puts its follower on the start
// route and records both. When a template or component is lacking it returns null and the lists
// stay unchanged.
LaserController* AiLevelManager::SpawnNewLaser(double posPercent, int level, bool isGameAlreadyStarted,
                                               bool isBonusTurretSkill) {
  if (LasersListInAsset.empty() || !_refs.laserController) {
    engine::Log::Error("The spectator scene cannot spawn a turret: no turret or carrier template");
    return nullptr;
  }
  // Level n sits at index n - 1. The clamp covers levels outside the loaded set: with 6 templates,
  // level 8 gives index 5 and level 0 gives index 0.
  const int index = std::clamp(level, 1, static_cast<int>(LasersListInAsset.size())) - 1;
  engine::GameObject& carrierObject =
      engine::Instantiate(*_refs.laserController, transform().position(), glm::quat(1.f, 0.f, 0.f, 0.f));
  auto* carrier = carrierObject.GetComponent<LaserMovementController>();
  engine::GameObject& turretObject = engine::Instantiate(
      *LasersListInAsset[static_cast<size_t>(index)], carrier ? &carrier->turretHolder() : &carrierObject.transform());
  auto* turret = turretObject.GetComponent<LaserController>();
  if (!carrier || !turret) {
    engine::Log::Error("Turret or carrier template lacks its component; turret dropped");
    engine::GameObject::Destroy(&carrierObject);
    return nullptr;
  }
  engine::SplineFollower* follower = turret->RouteFollower.Get();
  if (follower) follower->SetSpline(_startSplineComputer.Get());
  const SplineController* routes = SplineController::Instance();
  // 0 marks the circle, the value SplineController tests when it puts carriers back after a
  // rebuild.
  carrier->CurrentSpineIndex = routes && _startSplineComputer.Get() == routes->CircularSpline.Get() ? 0 : 1;
  // Set after the spline, because the percent is a place on the route the follower is on.
  if (follower) follower->SetPercent(posPercent);
  if (isGameAlreadyStarted)
    turret->AlreadySpawned();
  else
    turret->Spawn(!isBonusTurretSkill);
  // Both lists grow together, so index i names a turret and its own carrier.
  AllLasersInGame.push_back(turret->RefTo(turret));
  AllLaserMovementParentsInGame.push_back(carrier->RefTo(carrier));
  return turret;
}

void AiLevelManager::BackToLastLevel() {
  // The flag makes further presses do nothing while the fade runs, so the scene is loaded once.
  if (_isLeaving) return;
  _isLeaving = true;
  GlobalPersistData& global = GlobalPersistData::Instance();
  int target = global.LastLevelIndex;
  if (target < kFirstMapScene || target > kLastMapScene) {
    // Only a map scene can be returned to; the saved map's scene otherwise.
    const int map = std::max(global.CurrentLevel, 1);
    // Wraps the map number over the three map scenes: maps 1, 2 and 3 give scenes 2, 3 and 4, and
    // map 4 gives 2 again. The lower limit of 1 above keeps the remainder from turning negative.
    const int fallback = kFirstMapScene + (map - 1) % (kLastMapScene - kFirstMapScene + 1);
    engine::Log::Warning("Saved LastLevelIndex " + std::to_string(target) + " is not a map scene; scene " +
                         std::to_string(fallback) + " of map " + std::to_string(map) + " loaded");
    target = fallback;
  }
  Fade(1.f, [target] { engine::SceneManager::Get().LoadScene(target); });
}

// Without a panel the follow-up runs at once, so leaving the scene does not depend on the fade.
void AiLevelManager::Fade(float to, std::function<void()> then) {
  engine::Image* fade = _refs.fadePanel.Get();
  if (!fade) {
    if (then) then();
    return;
  }
  // The opening fade switched the panel off when it ended, so the closing one has to switch it on
  // again.
  fade->gameObject().SetActive(true);
  engine::Ref<engine::Image> ref = _refs.fadePanel;
  // The tween outlives this call, so its functions hold a Ref. If the panel goes away, the getter
  // reports the target value and the setter does nothing.
  engine::Tweens::Fade([ref, to] { return ref ? ref->color.a : to; },
                       [ref](float a) {
                         if (ref) ref->color.a = a;
                       },
                       to, kFadeSeconds, &gameObject())
      .SetEase(engine::Ease::Linear)
      .OnComplete(std::move(then));
}

const engine::Prefab* AiLevelManager::TowerFloorAt(int watchingPlayerRank) const {
  if (watchingPlayerRank < 0 || watchingPlayerRank >= static_cast<int>(_refs.towerFloors.size())) return nullptr;
  return _refs.towerFloors[static_cast<size_t>(watchingPlayerRank)].get();
}

}  // namespace game
