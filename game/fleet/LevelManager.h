#pragma once
// The map's turret roster, merge state and income values. It loads the map's turret
// templates (one per level, from the "Level_{n}" resource folder of the map scene), puts the
// saved turrets on the circle route when the scene is created, and adds the turrets that
// upgrades, skills and offers grant. Each turret rides its own carrier.
//
// It also merges three turrets of one level into one of the next (played by TurretMerge),
// keeps the merge button's state, pays the income once a second and per tapped brick, and
// applies the two skills that change turrets (bonus turret, turret level-up).
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/spline/SplineComputer.h"
#include "game/core/MonoSingleton.h"
#include "game/core/ProgressSave.h"
#include "game/fleet/TurretMerge.h"
#include "game/turrets/CarrierRoster.h"

namespace engine {
class GameObject;
}

namespace game {

class LaserController;
class LaserMovementController;
class SkillSettings;

class LevelManager : public MonoSingleton<LevelManager>, public CarrierRoster {
  // First, so the merge's names below refer to a merge already made.
  std::vector<engine::Ref<LaserController>> _allLasersInGame;
  std::vector<std::shared_ptr<const engine::Prefab>> _lasersListInAsset;
  engine::Ref<engine::GameObject> _mergeHolder;
  TurretMerge _merge;
  SavedRoster _savedRoster;  // kept between saves for its room

 public:
  static constexpr double kSavedTurretPercent = 0.01;
  static constexpr double kNewTurretPercent = 0.1;
  static constexpr size_t kMaxSavedTurrets = 256;  // far above what play can reach
  static constexpr int kMaxMergeLevel = TurretMerge::kMaxLevel;
  static constexpr int kTurretsPerMerge = TurretMerge::kTurretsPerMerge;
  static constexpr float kIncomeBase = 5.f;          // income grows 5 times per turret level and per map

  // The values set on the component in the scene.
  struct Settings {
    std::shared_ptr<const engine::Prefab> laserController;  // carrier template
    engine::Ref<engine::GameObject> mergeHolder;
    float radius = 1;
    float rotateSpeed = 1;
    std::shared_ptr<const engine::Prefab> specialLaser;
    std::shared_ptr<const engine::Prefab> specialLaserExplodeParticle;
    std::shared_ptr<const engine::Prefab> levelUpParticle;
  };

  LevelManager() : LevelManager(Settings{}) {}
  explicit LevelManager(Settings settings);

  bool ShouldMergeButtonActive = false;
  bool IsRouteLock = false;
  std::map<int, int> LaserLevelRouteCountToMerge;  // turret level n -> route level needed to merge into n
  std::vector<engine::Ref<LaserController>>& AllLasersInGame = _allLasersInGame;
  std::vector<std::shared_ptr<const engine::Prefab>>& LasersListInAsset = _lasersListInAsset;  // element n - 1: level n
  // The merge in progress: its three turrets, their angles, the circle and its spin.
  std::vector<engine::Ref<LaserController>>& Distinct = _merge.merging;
  std::array<float, TurretMerge::kTurretsPerMerge>& rotateList = _merge.angles;
  float& Radius = _merge.radius;
  float& RotateSpeed = _merge.spin;
  int BonusTurretSkillLevel = 0;
  int TurretLevelUpLevel = 0;
  bool AllTurretsMaxLevel = false;
  float IncomeRate = 0;
  float IncomeRateMultiplier = 1;
  // The map's base income per second, without tap doubling or skill multipliers.
  float DefaultIncomeRate = 0;
  float ClickIncome = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

  // A new turret of `level` on the first route at posPercent, on a carrier of its own.
  LaserController* SpawnNewLaser(double posPercent, int level, bool isGameAlreadyStarted, bool isBonusTurretSkill);
  // The Add Turret purchase: a level-1 turret at a tenth of the first route.
  void CheckSpawnLaser();
  // The offers' special turret: on a carrier of its own, in neither list, never saved.
  LaserController* SpawnSpecialLaser();
  void SpecialLaserExplodeParticle(glm::vec3 spawnPos);
  // Before the skill panel opens: what the bonus-turret and level-up skills would do.
  void GetSkillThings();

  // Starts merging the first three turrets of the lowest level that has three; nothing
  // when there is no such group or a merge is already running.
  void MergeLasers();
  // Works out whether a merge can be made now (or needs more routes) and tells the HUD.
  void CheckMergeButtonActiveSelf();
  // Whether a merge into a turret level earns the bonus-turret offer; handed in by the offer
  // scheduler. With none, no merge earns it.
  void SetBonusTurretOffer(std::function<bool(int)> reachedBonusTurret) {
    _merge.SetBonusTurretOffer(std::move(reachedBonusTurret));
  }

  // One income step: every turret in play pays, doubled while the player taps.
  void CalculateIncomeRate();
  // OnMouseInput: the speed mode, which doubles the income step while the player taps.
  void ChangeIncomeRate(bool isClicked);
  // OnSaveGame: the map's turret list and base income go into the records.
  void WriteSave();
  // One tapped brick's income: pays it and returns it (0 when refused); sets ClickIncome,
  // the level value the tap breaks the brick with.
  float IncomeWithPlayerClick();
  // OnUseSkill: the bonus-turret and turret level-up skills; the other types are not ours.
  void UseSkill(const SkillSettings* skillSettings, float empty);

  bool isMerging() const { return _merge.running(); }
  // The turrets as a save must store them (a running merge counted as done).
  SavedRoster RosterForSave() const;
  // The same into roster, reusing its room.
  void FillRosterForSave(SavedRoster& roster) const;
  bool shouldTurretStartRotate() const { return _merge.circling(); }
  float incomeRateCalculateTimer() const { return _incomeRateCalculateTimer; }
  // The merge's receiving carrier and, from the completion on, its new turret.
  LaserMovementController* mergeCarrier() const { return _merge.carrier(); }
  LaserController* mergedTurret() const { return _merge.made(); }
  engine::GameObject* mergeHolder() const { return _mergeHolder.Get(); }

  const std::vector<int>& turretArray() const { return _turretArray; }
  engine::SplineComputer* startSplineComputer() const { return _startSplineComputer.Get(); }

 private:
  // A level that has a template: clamped into 1..templates, with a log line when it was not.
  int LevelWithTemplate(int level) const;
  void FlyInBonusTurret(LaserController& turret, LaserMovementController& carrier);

  // The merge has ended: a turret it could not place joins on a carrier of its own.
  void FinishMerge(int unplacedLevel);

  void LevelUpLowestTurret();
  void SpawnBonusSkillTurret();
  int HighestLevelInPlay() const;
  static void RemoveFrom(std::vector<engine::Ref<LaserController>>& list, const LaserController* turret);

  std::shared_ptr<const engine::Prefab> _laserController;
  engine::Ref<engine::SplineComputer> _startSplineComputer;
  std::vector<int> _turretArray;
  std::shared_ptr<const engine::Prefab> _specialLaser;
  std::shared_ptr<const engine::Prefab> _specialLaserExplodeParticle;
  std::shared_ptr<const engine::Prefab> _levelUpParticle;
  float _incomeRateCalculateTimer = 0;
  float _incomeRateCalculateMaxTimer = 1;
  bool _isSlowed = true;  // heard from the speed mode; the income step doubles while the player taps
};

}  // namespace game
