/*
 * Builds a map's turrets, pays income from them, merges and upgrades them, and hands their levels
 * to the save. Awake turns the stored level list into carriers with turrets; after that
 * AllLasersInGame is the shared state that the income step, the merge search, the skills and the
 * save walk. Update drives the income timer and the merge's circling, while events subscribed in
 * OnEnable bring in taps, skills and saves. TurretMerge works on the same lists directly: it takes
 * three turrets out, puts the new one in and reports back through FinishMerge. Code that changes
 * turret levels or numbers has to end in CheckMergeButtonActiveSelf, or the merge button shows a
 * stale state.
 */
#include "game/fleet/LevelManager.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceForms.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/spline/SplineFollower.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/core/Brevant.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalPersistData.h"
#include "game/core/ProgressSave.h"
#include "game/core/LevelPersistData.h"
#include "game/core/RemoteManager.h"
#include "game/core/SkillSettings.h"
#include "game/core/Wallet.h"
#include "game/publisher/RemoteConfig.h"
#include "game/tower/TowerFloorController.h"
#include "game/turrets/LaserController.h"
#include "game/turrets/LaserMovementController.h"
#include "game/turrets/SplineController.h"

namespace game {

// _mergeHolder is ready when _merge is built because members are initialised in declaration order
// and the header declares it first; the order written here would not ensure that. The merge is
// given the member, since settings.mergeHolder has already been moved from.
LevelManager::LevelManager(Settings settings)
    : _mergeHolder(std::move(settings.mergeHolder)),
      _merge({_allLasersInGame, *this, _lasersListInAsset, _mergeHolder}, settings.radius, settings.rotateSpeed),
      _laserController(std::move(settings.laserController)),
      _specialLaser(std::move(settings.specialLaser)),
      _specialLaserExplodeParticle(std::move(settings.specialLaserExplodeParticle)),
      _levelUpParticle(std::move(settings.levelUpParticle)) {}

// The order of the steps matters: templates and the start route have to be loaded before the spawn
// loop at the end, because SpawnNewLaser indexes the templates and puts each turret on that route.
void LevelManager::Awake() {
  IncomeRateMultiplier = 1;

  const int map = GlobalPersistData::Instance().CurrentLevel;
  // The list is stored per map, so map 3 reads the key LevelList3. Each element is the level of
  // one turret.
  _turretArray = engine::PreferenceForms::GetIntArray("LevelList" + std::to_string(map), 1, 1);
  if (_turretArray.empty()) {
    // A corrupt list reads as empty; a map cannot be played without a turret.
    engine::Log::Warning("Saved turret list LevelList" + std::to_string(map) + " is empty; one level-1 turret used");
    _turretArray = {1};
  }
  // Each entry becomes a carrier and a turret object, so the cap bounds what one stored list can
  // create. A list of 300 keeps its first 256 levels and loses the last 44.
  if (_turretArray.size() > kMaxSavedTurrets) {
    engine::Log::Warning("Saved turret list LevelList" + std::to_string(map) + " holds " +
                         std::to_string(_turretArray.size()) + " turrets; the first " +
                         std::to_string(kMaxSavedTurrets) + " are kept");
    _turretArray.resize(kMaxSavedTurrets);
  }

  // The folder number is one less than the scene's build index: the scene with build index 3 loads
  // its templates from Level_2.
  const int buildIndex = engine::SceneManager::Get().GetActiveScene().buildIndex();
  const std::string folder = "Level_" + std::to_string(buildIndex - 1);
  LasersListInAsset = engine::Resources::LoadAll<engine::Prefab>(folder);
  if (LasersListInAsset.empty()) engine::Log::Error("No turret templates in resource folder " + folder);

  // The key is the level merged into, not the level of the three turrets used. Without a remote
  // value the default is n itself, so merging into level 4 needs route level 4.
  for (int n = 1; n <= static_cast<int>(LasersListInAsset.size()); ++n)
    LaserLevelRouteCountToMerge[n] =
        RemoteConfig::GetInstance().GetInt("Level" + std::to_string(n) + "Turret_RouteCount", n);

  SplineController* routes = SplineController::Instance();
  if (routes) _startSplineComputer = routes->CircularSpline;
  if (!_startSplineComputer) engine::Log::Error("LevelManager found no circle route; turrets will stand still");

  // The spare 16 places let the first purchases and skills add turrets without moving the vectors'
  // storage.
  AllLasersInGame.reserve(_turretArray.size() + 16);
  AllLaserMovementParentsInGame.reserve(_turretArray.size() + 16);
  // Each successful spawn rechecks the merge button while the list is still filling; the check
  // made by the last one sees the whole roster.
  for (int level : _turretArray) SpawnNewLaser(kSavedTurretPercent, level, false, false);
}

void LevelManager::OnEnable() {
  EventManager::OnOpenSkillUi.Subscribe(this, &LevelManager::GetSkillThings);
  EventManager::OnMouseInput.Subscribe(this, &LevelManager::ChangeIncomeRate);
  EventManager::OnAddRoute.Subscribe(this, &LevelManager::CheckMergeButtonActiveSelf);
  EventManager::OnUseSkill.Subscribe(this, &LevelManager::UseSkill);
  EventManager::OnSaveGame.Subscribe(this, &LevelManager::WriteSave);
}

// Has to mirror OnEnable: a subscription added there needs its removal here, or the event would go
// on calling this object after it is disabled.
void LevelManager::OnDisable() {
  ProgressSave::ForgetRoster();
  EventManager::OnOpenSkillUi.Unsubscribe(this, &LevelManager::GetSkillThings);
  EventManager::OnMouseInput.Unsubscribe(this, &LevelManager::ChangeIncomeRate);
  EventManager::OnAddRoute.Unsubscribe(this, &LevelManager::CheckMergeButtonActiveSelf);
  EventManager::OnUseSkill.Unsubscribe(this, &LevelManager::UseSkill);
  EventManager::OnSaveGame.Unsubscribe(this, &LevelManager::WriteSave);
}

// The first step is paid at once instead of after a second. It also fills DefaultIncomeRate, which
// would otherwise still be 0 if a save came before the first timed step.
void LevelManager::Start() { CalculateIncomeRate(); }

SavedRoster LevelManager::RosterForSave() const {
  SavedRoster roster;
  FillRosterForSave(roster);
  return roster;
}

void LevelManager::FillRosterForSave(SavedRoster& roster) const {
  roster.levels.clear();
  // The roster may be reused from an earlier save, so a -2 left by a merge that was running then
  // has to be cleared.
  roster.laserCountChange = 0;
  for (const auto& ref : AllLasersInGame)
    if (const LaserController* turret = ref.Get(); turret && !turret->IsSpecialTurret())
      roster.levels.push_back(turret->LaserLevel);
  // From the gathering of three turrets to the new one's arrival the roster holds none of
  // them: a save then stores the merge as done, which its price already paid for.
  if (_merge.running() && !_merge.merging.empty()) {
    // The lower bound of 1 keeps the clamp range valid when no template was loaded; std::clamp
    // with an upper limit below the lower one is undefined.
    const int templates = std::max(1, static_cast<int>(LasersListInAsset.size()));
    roster.levels.push_back(std::clamp(_merge.level(), 1, templates));
    // Three turrets give way to one, a net change of -2: five turrets with three of them merging
    // are stored as the two others plus the new one. TurretMerge::Complete takes the same 2 off
    // LaserCount and empties the merging list in one call, so the change is not counted twice.
    roster.laserCountChange = -2;
  }
}

void LevelManager::Update() {
  _incomeRateCalculateTimer += engine::Time::deltaTime();
  // A step pays one full amount however much time has passed, so a single frame of five seconds
  // pays once, not five times.
  if (_incomeRateCalculateTimer > _incomeRateCalculateMaxTimer) {
    CalculateIncomeRate();
    _incomeRateCalculateTimer = 0;  // the excess is dropped
  }
  _merge.Update(engine::Time::deltaTime());
}

// Needs at least one template, which SpawnNewLaser checks before calling; with none the clamp
// range would be 1..0. With six templates, level 9 becomes 6 and level 0 becomes 1.
int LevelManager::LevelWithTemplate(int level) const {
  const int count = static_cast<int>(LasersListInAsset.size());
  const int clamped = std::clamp(level, 1, count);
  if (clamped != level)
    engine::Log::Warning("No turret template for level " + std::to_string(level) + "; level " +
                         std::to_string(clamped) + " used");
  return clamped;
}

// Makes a carrier, hangs the turret in its holder, sets it on the route and enters both in their
// lists. Nothing is listed until both components are known to exist, so a null result leaves the
// roster unchanged.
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
  // Element level - 1 holds the template of a level. If the carrier component is missing, the
  // turret still goes under the carrier object, so destroying that object below removes both.
  engine::GameObject& turretObject =
      engine::Instantiate(*LasersListInAsset[static_cast<size_t>(level - 1)],
                          carrier ? &carrier->turretHolder() : &carrierObject.transform());
  auto* turret = turretObject.GetComponent<LaserController>();
  if (!carrier || !turret) {
    engine::Log::Error("Turret or carrier template lacks its component; turret dropped");
    engine::GameObject::Destroy(&carrierObject);
    return nullptr;
  }
  // The route is set before SetPercent is called further down, because a percentage only has a
  // meaning on a route.
  engine::SplineFollower* follower = turret->RouteFollower.Get();
  if (follower) follower->SetSpline(_startSplineComputer.Get());

  if (isBonusTurretSkill) FlyInBonusTurret(*turret, *carrier);

  carrier->CurrentSpineIndex = 0;
  if (follower) follower->SetPercent(posPercent);
  // FinishMerge passes true for a turret that a merge could not place: its carrier starts along
  // the route directly. Otherwise Spawn runs, with true for a plain turret and false for a bonus
  // one, whose entrance FlyInBonusTurret has already begun.
  if (isGameAlreadyStarted)
    carrier->ShouldFollowSpline = true;
  else
    turret->Spawn(!isBonusTurretSkill);

  // Both lists grow before the button is checked, so a third level-1 turret counts at once and can
  // switch the button on.
  AllLasersInGame.push_back(turret->RefTo(turret));
  AllLaserMovementParentsInGame.push_back(carrier->RefTo(carrier));
  CheckMergeButtonActiveSelf();
  return turret;
}

// The bonus turret appears at the merge point at 0.68 of its size, then flies into its carrier.
void LevelManager::FlyInBonusTurret(LaserController& turret, LaserMovementController& carrier) {
  engine::Transform& t = turret.transform();
  // Read while the turret still sits in its holder, because this is the local scale it has to
  // regain when it lands there.
  const glm::vec3 fullScale = t.localScale();
  turret.IsMerging = true;
  t.SetRotation(engine::Euler(glm::vec3(0.f, -135.f, 0.f)));
  t.SetParent(nullptr, true);
  t.SetLocalScale(glm::vec3(0.f));
  // The callbacks hold Refs instead of pointers: a merge or the level-up skill can destroy the
  // turret during its flight, and Get then has to be tested at each stage.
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
        // Once the turret is the holder's child, a local move to zero ends at the holder even if
        // the carrier has travelled on meanwhile.
        ft.SetParent(&holder, true);
        engine::Tweens::LocalMove(ft, glm::vec3(0.f), 0.5f)
            .SetEase(engine::Ease::Linear)
            .OnComplete([turretRef, fullScale] {
              LaserController* landed = turretRef.Get();
              if (!landed) return;
              engine::Transform& lt = landed->transform();
              engine::Tweens::LocalRotate(lt, glm::vec3(0.f), 0.25f);
              // Reached about 1.05 seconds after the spawn, 0.55 for growing and 0.5 for the
              // flight. The turret has been in the roster all that time and has already counted
              // for income.
              landed->IsMerging = false;
              engine::Tweens::Scale(lt, fullScale, 0.5f);
            });
      });
  // Without a merge point the turret grows at the place where it was created.
  if (engine::GameObject* mergePoint = _mergeHolder.Get()) t.SetPosition(mergePoint->transform().position());
}

void LevelManager::CheckSpawnLaser() { SpawnNewLaser(kNewTurretPercent, 1, false, false); }

// The turret is added to neither list here, so the income step and the merge search, which walk
// AllLasersInGame, pass it by.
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
  // The Ref guards against a turret that shrinks after this manager is gone; the callback then
  // does nothing.
  turret->OnSpecialTurretShrunk = [roster = RefTo(this)](glm::vec3 where) {
    if (LevelManager* alive = roster.Get()) alive->SpecialLaserExplodeParticle(where);
  };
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

// Sorting downwards puts the highest level in front and the lowest at the back. Levels 3, 7 and 5
// give a bonus level of 6, a level-up level of 3, and AllTurretsMaxLevel false because 3 is below
// 5. The results have to follow the same rules as SpawnBonusSkillTurret and LevelUpLowestTurret,
// or the panel would announce something the skill does not do.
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

// --- merging --------------------------------------------------------------------------

namespace {
const char* const kLeaderBoardScene = "LeaderBoardScene";
}  // namespace

// Compares by identity and keeps the order of the rest, which matters because merges and the
// level-up skill pick the first match in list order.
void LevelManager::RemoveFrom(std::vector<engine::Ref<LaserController>>& list, const LaserController* turret) {
  list.erase(std::remove_if(list.begin(), list.end(), [turret](const auto& ref) { return ref.Get() == turret; }),
             list.end());
}

// Ends in one OnMergeButtonActive event on either path, so listeners hear the state even when it
// has not changed. IsRouteLock is cleared first and set again only if missing routes are what
// blocks the merge.
void LevelManager::CheckMergeButtonActiveSelf() {
  IsRouteLock = false;
  if (_merge.running()) {
    ShouldMergeButtonActive = false;
    EventManager::OnMergeButtonActive.Raise(false, false);
    return;
  }
  const int level = _merge.FirstGroupLevel();
  ShouldMergeButtonActive = level != 0;
  if (ShouldMergeButtonActive) {
    // Only the lowest group counts: a route-locked one hides a higher group that could merge.
    const auto found = LaserLevelRouteCountToMerge.find(level + 1);
    // Three level-3 turrets look up the entry for level 4; without an entry the need is 4 as well.
    const int need = found != LaserLevelRouteCountToMerge.end() ? found->second : level + 1;
    const RemoteManager* remote = RemoteManager::Instance();
    // Without a RemoteManager the route requirement stays in force.
    const bool routesMatter = remote ? remote->MergeNeedRouteCount : true;
    if (LevelPersistData::Instance().RouteLevel < need && routesMatter) {
      ShouldMergeButtonActive = false;
      IsRouteLock = true;
    }
  }
  EventManager::OnMergeButtonActive.Raise(ShouldMergeButtonActive, IsRouteLock);
}

// Hands the lowest complete group to TurretMerge. By the time Start returns true, the three
// turrets have left the roster and the merge is running, so the check that follows switches the
// button off.
void LevelManager::MergeLasers() {
  if (_merge.running()) {
    // Its turrets are already out of the roster; a second start would strand them.
    engine::Log::Warning("A merge is already running; another cannot start before it ends");
    return;
  }
  const int level = _merge.FirstGroupLevel();
  if (level == 0) {
    Distinct.clear();
    return;
  }
  if (_merge.Start(level, gameObject(), [this](int unplacedLevel) { FinishMerge(unplacedLevel); }))
    CheckMergeButtonActiveSelf();
}

// A level of 0 means the new turret is already in place; 4 means a level-4 turret still needs a
// carrier. The button check is needed in both cases, because TurretMerge adds its turret to the
// list without calling SpawnNewLaser. The merge no longer counts as running when this is called.
void LevelManager::FinishMerge(int unplacedLevel) {
  if (unplacedLevel > 0) SpawnNewLaser(kNewTurretPercent, unplacedLevel, true, false);
  Brevant::WaitAndAction(*this, 0.f, [this] { CheckMergeButtonActiveSelf(); });
}

// --- income ---------------------------------------------------------------------------

void LevelManager::CalculateIncomeRate() {
  // No turret income is worked out or paid in the leaderboard scene, and the last rates stay as
  // they are.
  if (engine::SceneManager::Get().GetActiveScene().name() == kLeaderBoardScene) return;
  GlobalPersistData& global = GlobalPersistData::Instance();
  const LevelPersistData& record = LevelPersistData::Instance();
  float base = 0, sum = 0;
  for (const auto& ref : AllLasersInGame)
    if (const LaserController* turret = ref.Get()) {
      // The 2 taken off makes a level-1 turret on map 1 worth 5^0 = 1 times Income; a level-3
      // turret on map 2 is worth 5^3 = 125 times. The base sum uses plain Income and the other the
      // boosted value.
      const float power = std::pow(kIncomeBase, static_cast<float>(global.CurrentLevel + turret->LaserLevel - 2));
      base += power * record.Income;
      sum += power * record.BoostedIncome();
    }
  // The stored rate of a map left behind pays forever: it never holds a boost.
  DefaultIncomeRate = base;

  // A boosted sum of 15 gives 15 normally and 30 while the player taps, before the multiplier.
  IncomeRate = (_isSlowed ? sum : 2.f * sum) * IncomeRateMultiplier;

  const GameManager* game = GameManager::Instance();
  // Income from the other maps is added only here, after the doubling and the multiplier, so
  // neither affects it and IncomeRate shows this map alone.
  Wallet::Earn(IncomeRate + (game ? game->OtherLevelsIncomeRate : 0.f), "Income step");
  EventManager::OnIncomeChange.Raise();
}

// Tapping does not shorten the interval, which stays at one second; it only clears _isSlowed, and
// the doubling shows in the next income step.
void LevelManager::ChangeIncomeRate(bool isClicked) {
  _incomeRateCalculateMaxTimer = 1;
  _isSlowed = !isClicked;
}

void LevelManager::WriteSave() {
  FillRosterForSave(_savedRoster);
  // While a merge holds three turrets the base rate lacks them: the stored rate stands.
  if (_savedRoster.laserCountChange == 0) LevelPersistData::Instance().IncomeRate = DefaultIncomeRate;
  ProgressSave::QueueRoster(_savedRoster);
}

// Returns 0 when no turret is in play, which callers have to handle.
int LevelManager::HighestLevelInPlay() const {
  int top = 0;
  for (const auto& ref : AllLasersInGame)
    if (const LaserController* turret = ref.Get()) top = std::max(top, turret->LaserLevel);
  return top;
}

// Pays by the highest turret level. With a top level of 4 on map 1 the power is 5^2 = 25, and
// dividing by 25 leaves one times the boosted income, against 125 times for that turret's second.
// With no turret the pay is a flat 1 and ClickIncome keeps its earlier value.
float LevelManager::IncomeWithPlayerClick() {
  GlobalPersistData& global = GlobalPersistData::Instance();
  const int top = HighestLevelInPlay();
  float pay = 1.f;
  if (top > 0) {
    ClickIncome = static_cast<float>(top - 1);
    // A 125th of one top turret's income per second.
    pay = std::pow(kIncomeBase, static_cast<float>(top + global.CurrentLevel - 3)) *
          LevelPersistData::Instance().BoostedIncome() / 25.f;
  }
  const bool paid = Wallet::Earn(pay, "Tap income");
  // Raised even when the wallet refuses the payment, in which case the caller gets 0.
  EventManager::OnIncomeChange.Raise();
  return paid ? pay : 0.f;
}

// --- turret skills --------------------------------------------------------------------

void LevelManager::UseSkill(const SkillSettings* skillSettings, float) {
  if (!skillSettings) return;
  switch (skillSettings->SkillType) {
    case SkillSettings::SkillTypes::TurretLevelUp:
      LevelUpLowestTurret();
      break;
    case SkillSettings::SkillTypes::BonusTurret:
      SpawnBonusSkillTurret();
      break;
    default:
      break;  // the tap controller, the routes and the tower handle the others
  }
}

// Swaps the lowest turret for one of the next level inside the same carrier. The checks for a
// template and a carrier come before the roster is touched, so an early return changes nothing.
void LevelManager::LevelUpLowestTurret() {
  LaserController* lowest = nullptr;  // the first of the lowest level, in list order
  for (const auto& ref : AllLasersInGame)
    if (LaserController* turret = ref.Get())
      if (!lowest || turret->LaserLevel < lowest->LaserLevel) lowest = turret;
  if (!lowest) return;
  const int from = lowest->LaserLevel;
  if (from >= static_cast<int>(LasersListInAsset.size())) {
    engine::Log::Warning("Level-up skill: no turret template above level " + std::to_string(from));
    return;
  }
  LaserMovementController* carrier = lowest->ParentLaserMovementController.Get();
  if (!carrier) {
    engine::Log::Warning("Level-up skill: the turret to raise has no carrier");
    return;
  }
  RemoveFrom(AllLasersInGame, lowest);

  engine::Transform& holder = carrier->turretHolder();
  // Element n - 1 holds level n, so the old level used as an index gives the next one: a level-2
  // turret takes element 2, which is level 3.
  engine::GameObject& object =
      engine::Instantiate(*LasersListInAsset[static_cast<size_t>(std::max(from, 1))], &holder);
  LaserController* raised = object.GetComponent<LaserController>();
  engine::Transform& t = object.transform();
  t.SetLocalPosition(glm::vec3(0.f));
  const glm::vec3 fullScale = t.localScale();
  t.SetLocalScale(fullScale * 0.25f);
  engine::Tweens::Scale(t, fullScale, 0.25f).SetEase(engine::Ease::OutBounce);
  if (_levelUpParticle)
    engine::Instantiate(*_levelUpParticle, t.position(), engine::Euler(glm::vec3(-90.f, 0.f, 0.f)),
                        &carrier->transform());

  // The raised turret joins at the end, so in a later tie for the lowest level the turrets already
  // listed are picked first.
  if (raised) AllLasersInGame.push_back(raised->RefTo(raised));
  // The carrier keeps the route it is on: putting it back on the circle mid-spiral would
  // make it jump. A carrier without a route gets the first one.
  engine::SplineFollower* follower = carrier->PlayerSplineFollower.Get();
  if (follower && !follower->spline()) follower->SetSpline(_startSplineComputer.Get());
  carrier->ShouldFollowSpline = true;
  if (follower) follower->follow = true;

  // A brick the old turret had reserved would otherwise stay out of play for good.
  if (engine::GameObject* brick = lowest->Hit.Get())
    if (auto* floor = brick->GetComponentInParent<TowerFloorController>())
      floor->BreakBrick(brick->transform(), static_cast<float>(from));

  // The merge's new turret, still flying home, cannot finish the merge once it is gone.
  _merge.Release(*lowest);
  // Destroyed only now because the steps above still read its reserved brick and compare its
  // address with the merge's new turret.
  engine::GameObject::Destroy(&lowest->gameObject());
  // One level changed: a merge may have become possible or impossible.
  CheckMergeButtonActiveSelf();
}

// A top level of 6 gives a level-5 turret; top levels of 1 and 0 both give level 1.
void LevelManager::SpawnBonusSkillTurret() {
  const int top = HighestLevelInPlay();
  SpawnNewLaser(kNewTurretPercent, std::max(top - 1, 1), false, true);
}

}  // namespace game
