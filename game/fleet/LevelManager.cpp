#include "game/fleet/LevelManager.h"

#include <algorithm>
#include <functional>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceForms.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/spline/SplineFollower.h"
#include "engine/tween/Tweens.h"
#include "game/core/EventManager.h"
#include "game/core/GlobalPersistData.h"
#include "game/publisher/RemoteConfig.h"
#include "game/turrets/LaserController.h"
#include "game/turrets/LaserMovementController.h"
#include "game/turrets/SplineController.h"

namespace game {

LevelManager::LevelManager(Settings settings)
    : Radius(settings.radius),
      RotateSpeed(settings.rotateSpeed),
      _laserController(std::move(settings.laserController)),
      _mergeHolder(std::move(settings.mergeHolder)),
      _specialLaser(std::move(settings.specialLaser)),
      _specialLaserExplodeParticle(std::move(settings.specialLaserExplodeParticle)),
      _levelUpParticle(std::move(settings.levelUpParticle)) {}

void LevelManager::Awake() {
  IncomeRateMultiplier = 1;

  const int map = GlobalPersistData::Instance().CurrentLevel;
  _turretArray = engine::PreferenceForms::GetIntArray("LevelList" + std::to_string(map), 1, 1);
  if (_turretArray.empty()) {
    // A corrupt list reads as empty; a map cannot be played without a turret.
    engine::Log::Warning("Saved turret list LevelList" + std::to_string(map) + " is empty; one level-1 turret used");
    _turretArray = {1};
  }
  if (_turretArray.size() > kMaxSavedTurrets) {
    engine::Log::Warning("Saved turret list LevelList" + std::to_string(map) + " holds " +
                         std::to_string(_turretArray.size()) + " turrets; the first " +
                         std::to_string(kMaxSavedTurrets) + " are kept");
    _turretArray.resize(kMaxSavedTurrets);
  }

  const int buildIndex = engine::SceneManager::Get().GetActiveScene().buildIndex();
  const std::string folder = "Level_" + std::to_string(buildIndex - 1);
  LasersListInAsset = engine::Resources::LoadAll<engine::Prefab>(folder);
  if (LasersListInAsset.empty()) engine::Log::Error("No turret templates in resource folder " + folder);

  for (int n = 1; n <= static_cast<int>(LasersListInAsset.size()); ++n)
    LaserLevelRouteCountToMerge[n] =
        RemoteConfig::GetInstance().GetInt("Level" + std::to_string(n) + "Turret_RouteCount", n);

  _startRadius = Radius;
  _rotateSpeed = RotateSpeed;
  SplineController* routes = SplineController::Instance();
  if (routes) _startSplineComputer = routes->CircularSpline;
  if (!_startSplineComputer) engine::Log::Error("LevelManager found no circle route; turrets will stand still");

  AllLasersInGame.reserve(_turretArray.size() + 16);
  AllLaserMovementParentsInGame.reserve(_turretArray.size() + 16);
  for (int level : _turretArray) SpawnNewLaser(kSavedTurretPercent, level, false, false);
}

void LevelManager::OnEnable() { EventManager::OnOpenSkillUi.Subscribe(this, &LevelManager::GetSkillThings); }

void LevelManager::OnDisable() { EventManager::OnOpenSkillUi.Unsubscribe(this, &LevelManager::GetSkillThings); }

int LevelManager::LevelWithTemplate(int level) const {
  const int count = static_cast<int>(LasersListInAsset.size());
  const int clamped = std::clamp(level, 1, count);
  if (clamped != level)
    engine::Log::Warning("No turret template for level " + std::to_string(level) + "; level " +
                         std::to_string(clamped) + " used");
  return clamped;
}

LaserController* LevelManager::SpawnNewLaser(double posPercent, int level, bool isGameAlreadyStarted,
                                             bool isBonusTurretSkill) {
  if (LasersListInAsset.empty() || !_laserController) {
    engine::Log::Error("LevelManager cannot spawn a turret: no turret or carrier template");
    return nullptr;
  }
  level = LevelWithTemplate(level);

  engine::GameObject& carrierObject =
      engine::Instantiate(*_laserController, transform().position(), glm::quat(1.f, 0.f, 0.f, 0.f));
  auto* carrier = carrierObject.GetComponent<LaserMovementController>();
  engine::GameObject& turretObject =
      engine::Instantiate(*LasersListInAsset[static_cast<size_t>(level - 1)],
                          carrier ? &carrier->turretHolder() : &carrierObject.transform());
  auto* turret = turretObject.GetComponent<LaserController>();
  if (!carrier || !turret) {
    engine::Log::Error("Turret or carrier template lacks its component; turret dropped");
    engine::GameObject::Destroy(&carrierObject);
    return nullptr;
  }
  engine::SplineFollower* follower = turret->RouteFollower.Get();
  if (follower) follower->SetSpline(_startSplineComputer.Get());

  if (isBonusTurretSkill) FlyInBonusTurret(*turret, *carrier);

  carrier->CurrentSpineIndex = 0;
  if (follower) follower->SetPercent(posPercent);
  if (isGameAlreadyStarted)
    carrier->ShouldFollowSpline = true;
  else
    turret->Spawn(!isBonusTurretSkill);

  AllLasersInGame.push_back(turret->RefTo(turret));
  AllLaserMovementParentsInGame.push_back(carrier->RefTo(carrier));
  return turret;
}

// The bonus turret appears at the merge point at 0.68 of its size, then flies into its carrier.
void LevelManager::FlyInBonusTurret(LaserController& turret, LaserMovementController& carrier) {
  engine::Transform& t = turret.transform();
  const glm::vec3 fullScale = t.localScale();
  turret.IsMerging = true;
  t.SetRotation(engine::Euler(glm::vec3(0.f, -135.f, 0.f)));
  t.SetParent(nullptr, true);
  t.SetLocalScale(glm::vec3(0.f));
  engine::Ref<LaserController> turretRef = turret.RefTo(&turret);
  engine::Ref<LaserMovementController> carrierRef = carrier.RefTo(&carrier);
  engine::Tweens::Scale(t, fullScale * 0.68f, 0.55f)
      .SetEase(engine::Ease::OutBack)
      .OnComplete([turretRef, carrierRef, fullScale] {
        LaserController* flying = turretRef.Get();
        LaserMovementController* home = carrierRef.Get();
        if (!flying) return;
        engine::Transform& ft = flying->transform();
        if (!home) {
          // The carrier went away meanwhile: the turret cannot land anywhere.
          flying->IsMerging = false;
          ft.SetLocalScale(fullScale);
          return;
        }
        engine::Transform& holder = home->turretHolder();
        engine::Tweens::Rotate(ft, engine::EulerAngles(holder.rotation()), 0.25f);
        engine::Tweens::Scale(ft, fullScale, 0.25f);
        ft.SetParent(&holder, true);
        engine::Tweens::LocalMove(ft, glm::vec3(0.f), 0.5f)
            .SetEase(engine::Ease::Linear)
            .OnComplete([turretRef, fullScale] {
              LaserController* landed = turretRef.Get();
              if (!landed) return;
              engine::Transform& lt = landed->transform();
              engine::Tweens::LocalRotate(lt, glm::vec3(0.f), 0.25f);
              landed->IsMerging = false;
              engine::Tweens::Scale(lt, fullScale, 0.5f);
            });
      });
  if (engine::GameObject* mergePoint = _mergeHolder.Get()) t.SetPosition(mergePoint->transform().position());
}

void LevelManager::CheckSpawnLaser() { SpawnNewLaser(kNewTurretPercent, 1, false, false); }

LaserController* LevelManager::SpawnSpecialLaser() {
  if (!_laserController || !_specialLaser) {
    engine::Log::Error("LevelManager cannot spawn the special turret: no template");
    return nullptr;
  }
  engine::GameObject& carrierObject =
      engine::Instantiate(*_laserController, transform().position(), glm::quat(1.f, 0.f, 0.f, 0.f));
  auto* carrier = carrierObject.GetComponent<LaserMovementController>();
  engine::GameObject& turretObject =
      engine::Instantiate(*_specialLaser, carrier ? &carrier->turretHolder() : &carrierObject.transform());
  auto* turret = turretObject.GetComponent<LaserController>();
  if (!turret) {
    engine::Log::Error("Special turret template lacks its turret; dropped");
    engine::GameObject::Destroy(&carrierObject);
    return nullptr;
  }
  if (engine::SplineFollower* follower = turret->RouteFollower.Get()) {
    follower->SetSpline(_startSplineComputer.Get());
    follower->SetPercent(kSavedTurretPercent);
  }
  return turret;
}

void LevelManager::SpecialLaserExplodeParticle(glm::vec3 spawnPos) {
  if (!_specialLaserExplodeParticle) return;
  engine::GameObject& burst = engine::Instantiate(*_specialLaserExplodeParticle, spawnPos + glm::vec3(0.f, 0.25f, 0.f),
                                                  glm::quat(1.f, 0.f, 0.f, 0.f));
  engine::Ref<engine::GameObject> burstRef = burst.ref();
  // Gone once shrunk, so bursts do not pile up over a long session.
  engine::Tweens::Scale(burst.transform(), 0.f, 0.5f).OnComplete([burstRef] {
    if (engine::GameObject* done = burstRef.Get()) engine::GameObject::Destroy(done);
  });
}

void LevelManager::GetSkillThings() {
  std::vector<int> levels;
  levels.reserve(AllLasersInGame.size());
  for (const auto& turret : AllLasersInGame)
    if (turret) levels.push_back(turret->LaserLevel);
  if (levels.empty()) return;  // the panel opens only during play, with turrets in play
  std::sort(levels.begin(), levels.end(), std::greater<int>());
  AllTurretsMaxLevel = levels.back() >= 5;
  BonusTurretSkillLevel = std::max(levels.front() - 1, 1);
  TurretLevelUpLevel = levels.back();
}

}  // namespace game
