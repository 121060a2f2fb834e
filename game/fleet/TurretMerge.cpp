/*
 * Plays the merge of three turrets of one level into one of the next, as two tween sequences with
 * a per-frame step between them. Start takes the turrets out of the roster and Gather brings them
 * together; Update then circles them while tweens change spin and radius. Complete replaces them
 * with the new turret, FlyHome puts it under the carrier that was kept, and Finish ends the merge
 * and calls the owner back. _running spans Start to Finish and blocks a second merge, while
 * _circling is raised after the gathering and dropped in Complete.
 */
#include "game/fleet/TurretMerge.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceForms.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "game/core/EventManager.h"
#include "game/core/GlobalPersistData.h"
#include "game/core/LevelPersistData.h"
#include "game/publisher/Orvix.h"
#include "game/publisher/Params.h"
#include "game/turrets/CarrierRoster.h"
#include "game/turrets/LaserController.h"
#include "game/turrets/LaserMovementController.h"

namespace game {

namespace {
constexpr float kGatherSeconds = 0.35f;
constexpr float kTrailSeconds = 0.5f;
constexpr float kSpinUpFactor = 12.f;
constexpr float kSpinUpSeconds = 0.75f;
constexpr float kShrinkSeconds = 1.f;
constexpr float kCircleMoveSpeed = 10.f;  // units per second
constexpr float kGrowSeconds = 0.3f;
constexpr float kGrowScale = 0.5f;
constexpr float kHoverSeconds = 0.35f;
constexpr float kFlyHomeSeconds = 0.5f;

// "{level}_{map}": true once a merge has made that turret level on that map.
std::string ReachedFlagKey(int level, int map) { return std::to_string(level) + "_" + std::to_string(map); }

glm::quat Facing(float yDegrees) { return engine::Euler(glm::vec3(0.f, yDegrees, 0.f)); }

template <class List, class T>
void RemoveFrom(List& list, const T* item) {
  list.erase(std::remove_if(list.begin(), list.end(), [item](const auto& ref) { return ref.Get() == item; }),
             list.end());
}
}  // namespace

// The highest level a merge can produce. With no templates it is 0, and no group is ever found.
int TurretMerge::LevelCap() const { return std::min(kMaxLevel, static_cast<int>(_roster.templates.size())); }

// Counts turrets per level and returns the lowest level with three, or 0 for none. Levels 1, 2, 2,
// 2, 3, 3, 3 give 2. Turrets at the cap are left out because nothing lies above them, which also
// keeps the index inside counts.
int TurretMerge::FirstGroupLevel() const {
  std::array<int, kMaxLevel> counts{};
  const int cap = LevelCap();
  for (const auto& ref : _roster.turrets) {
    const LaserController* turret = ref.Get();
    if (turret && turret->LaserLevel >= 1 && turret->LaserLevel < cap) ++counts[turret->LaserLevel];
  }
  for (int level = 1; level < cap; ++level)
    if (counts[level] >= kTurretsPerMerge) return level;
  return 0;
}

// Asked for anew in each frame of the circling, so the circle follows a merge point that moves.
glm::vec3 TurretMerge::Point() const {
  const engine::GameObject* holder = _roster.mergePoint.Get();
  if (holder) return holder->transform().position();
  return _owner ? _owner->transform().position() : glm::vec3(0.f);
}

// Takes the first three matching turrets in list order. If there are fewer, it returns false with
// the roster untouched and merging empty.
bool TurretMerge::Start(int level, engine::GameObject& owner, Done done) {
  if (_running) return false;
  merging.clear();
  for (const auto& ref : _roster.turrets)
    if (ref && ref->LaserLevel == level && merging.size() < kTurretsPerMerge) merging.push_back(ref);
  if (merging.size() < kTurretsPerMerge) {
    merging.clear();
    return false;
  }

  angles = {-90.f, 0.f, 90.f};
  _running = true;
  _owner = &owner;
  _done = std::move(done);
  _made.Reset();
  // The previous merge left the radius at 0 and the spin at twelve times its start value, so both
  // are set back here.
  radius = _startRadius;
  spin = _startSpin;

  std::array<LaserMovementController*, kTurretsPerMerge> carriers{};
  for (size_t i = 0; i < kTurretsPerMerge; ++i) {
    LaserController& turret = *merging[i];
    carriers[i] = turret.ParentLaserMovementController.Get();
    RemoveFrom(_roster.turrets, &turret);
    turret.IsMerging = true;
    // The turrets have to leave their carriers before two of those are destroyed below, or they
    // would go with them.
    turret.transform().SetParent(nullptr, true);
  }
  // The middle turret's carrier survives to receive the new turret; the other two leave the
  // carrier list and are destroyed.
  _carrier = carriers[1] ? carriers[1]->RefTo(carriers[1]) : engine::Ref<LaserMovementController>();
  for (size_t i : {size_t{0}, size_t{2}}) {
    if (LaserMovementController* gone = carriers[i]) {
      RemoveFrom(_roster.carriers.AllLaserMovementParentsInGame, gone);
      engine::GameObject::Destroy(&gone->gameObject());
    }
  }

  _level = merging[1]->LaserLevel + 1;
  const int map = GlobalPersistData::Instance().CurrentLevel;
  // Reads the flag that ReportNewLevel sets at completion, so the event comes only until this
  // level has been made by a merge on this map.
  if (!engine::PreferenceForms::GetBool(ReachedFlagKey(_level, map), false) && ReachedBonusTurret(_level))
    EventManager::OnFirstTimeMergeStart.Raise();
  Gather();
  return true;
}

// Gathering at three points round the merge point, spinning up, then the circle shrinking.
void TurretMerge::Gather() {
  _sequence = engine::Tweens::NewSequence(_owner);
  // Angles in radians: the points sit at about 243, 0 and 117 degrees around the merge point.
  const glm::vec3 centre = Point();
  for (size_t i = 0; i < kTurretsPerMerge; ++i) {
    engine::Transform& t = merging[i]->transform();
    // A tween still running, such as a bonus turret's flight in, would pull against the gathering
    // move.
    engine::TweenManager::Get().KillTweensOf(merging[i]->gameObject());
    // With a radius of 2 the offsets are about (-1.79, -0.90), (0, 2) and (1.79, -0.90) in x and
    // z.
    const glm::vec3 point = centre + glm::vec3(std::sin(angles[i]) * radius, 0.f, std::cos(angles[i]) * radius);
    engine::Tween move = engine::Tweens::Move(t, point, kGatherSeconds);
    move.SetEase(engine::Ease::Linear);
    // The first move opens the step and the rest join it, so all three turrets gather at the same
    // time.
    if (i == 0)
      _sequence.Append(move);
    else
      _sequence.Join(move);
    _sequence.Join(engine::Tweens::LocalRotate(t, glm::vec3(0.f, -180.f, 0.f), kGatherSeconds));
  }
  _sequence.AppendCallback([this] {
    for (auto& ref : merging)
      if (LaserController* turret = ref.Get())
        if (auto* trail = turret->gameObject().GetComponentInChildren<engine::TrailRenderer>(true))
          trail->time = kTrailSeconds;
    // Set only after the gathering, because Update would otherwise move the turrets against their
    // tweens.
    _circling = true;
  });
  // The target is fixed when the tween is made: a start spin of 1 rises to 12 radians per second.
  engine::Tween spinUp = engine::Tweens::To<float>([this] { return spin; }, [this](float v) { spin = v; },
                                                   spin * kSpinUpFactor, kSpinUpSeconds, _owner);
  spinUp.SetEase(engine::Ease::InCubic);
  engine::Tween shrink = engine::Tweens::To<float>([this] { return radius; }, [this](float v) { radius = v; }, 0.f,
                                                   kShrinkSeconds, _owner);
  shrink.SetEase(engine::Ease::Linear);
  _sequence.Append(spinUp).Append(shrink).AppendCallback([this] { Complete(); });
}

void TurretMerge::Update(float dt) {
  if (!_circling) return;
  const glm::vec3 centre = Point();
  const glm::quat facing = Facing(180.f);
  for (size_t i = 0; i < merging.size() && i < angles.size(); ++i) {
    angles[i] += spin * dt;
    LaserController* turret = merging[i].Get();
    if (!turret) continue;
    const glm::vec3 target = centre + glm::vec3(std::sin(angles[i]) * radius, 0.f, std::cos(angles[i]) * radius);
    engine::Transform& t = turret->transform();
    // The step is capped: at 10 units per second a frame of 0.02 seconds moves a turret at most
    // 0.2 units, so it trails a fast target instead of jumping to it.
    t.SetPosition(engine::MoveTowards(t.position(), target, kCircleMoveSpeed * dt));
    t.SetRotation(facing);
  }
}

void TurretMerge::Complete() {
  LevelPersistData& record = LevelPersistData::Instance();
  record.IsBonusTurretPopUpShouldShow = true;
  _circling = false;
  // Three turrets become one, so a count of 8 drops to 6. It is written before the event, so
  // listeners read the new count.
  record.LaserCount -= 2;
  EventManager::OnIncrementalUpgrade.Raise();

  const int count = static_cast<int>(_roster.templates.size());
  const int level = std::clamp(_level, 1, std::max(count, 1));
  if (level != _level)
    engine::Log::Warning("No turret template for level " + std::to_string(_level) + "; level " +
                         std::to_string(level) + " used");
  LaserMovementController* carrier = _carrier.Get();
  LaserController* turret = nullptr;
  if (carrier && count > 0) {
    engine::GameObject& object = engine::Instantiate(*_roster.templates[static_cast<size_t>(level - 1)], Point(),
                                                     Facing(180.f), &carrier->turretHolder());
    turret = object.GetComponent<LaserController>();
    if (!turret) {
      engine::Log::Error("Turret template of level " + std::to_string(level) + " lacks its turret");
      engine::GameObject::Destroy(&object);
    }
  }

  const int map = GlobalPersistData::Instance().CurrentLevel;
  Orvix::Event("Merge", map, Params::New().Set("mergeLevel", level));
  ReportNewLevel(level);

  for (auto& ref : merging)
    if (LaserController* old = ref.Get()) engine::GameObject::Destroy(&old->gameObject());
  // A non-empty list tells the save that the merge is still pending. It has to be empty before the
  // new turret enters the roster, or that turret would be stored twice.
  merging.clear();

  if (!turret) {
    engine::Log::Warning("The merge lost its carrier; the level-" + std::to_string(level) +
                         " turret starts on a new one");
    _made.Reset();
    // Passing the level asks the owner to place the turret itself, as no turret was made here.
    Finish(level);
    return;
  }

  // It grows to half size at the merge point, hovers, then flies into the carrier.
  engine::Transform& t = turret->transform();
  turret->IsMerging = true;
  t.SetParent(nullptr, true);
  _madeFullScale = t.localScale();
  t.SetLocalScale(glm::vec3(0.f));
  // The turret counts for income and saves from here on, although _running stays true until it has
  // landed.
  _roster.turrets.push_back(turret->RefTo(turret));
  _made = turret->RefTo(turret);
  engine::Tween grow = engine::Tweens::Scale(t, _madeFullScale * kGrowScale, kGrowSeconds);
  grow.SetEase(engine::Ease::OutBack);
  _sequence = engine::Tweens::NewSequence(_owner);
  _sequence.Append(grow).AppendInterval(kHoverSeconds).AppendCallback([this] { FlyHome(); });
  // Local tweens read their start on their first step, after FlyHome has moved the turret in.
  _sequence.Append(engine::Tweens::LocalMove(t, glm::vec3(0.f), kFlyHomeSeconds))
      .Join(engine::Tweens::LocalRotate(t, glm::vec3(0.f), kFlyHomeSeconds))
      .Join(engine::Tweens::Scale(t, _madeFullScale, kFlyHomeSeconds))
      .AppendCallback([this] { Finish(0); });
}

// Reports a level once per map: level 3 on map 2 uses the flag 3_2, and later merges into it
// return early.
void TurretMerge::ReportNewLevel(int level) {
  const int map = GlobalPersistData::Instance().CurrentLevel;
  const std::string flag = ReachedFlagKey(level, map);
  if (engine::PreferenceForms::GetBool(flag, false)) return;
  Orvix::Event("ReachedTurret_" + std::to_string(level), map);
  EventManager::OnPlayerRankUp.Raise(1);
  // Skills can hand out higher turrets than merges made, so this only ever rises.
  LevelPersistData& record = LevelPersistData::Instance();
  record.MaxReachedTurretLevel = std::max(record.MaxReachedTurretLevel, level);
  EventManager::OnTurretCanvasGetNewTurret.Raise(level);
  if (ReachedBonusTurret(level)) EventManager::OnReachedTurret.Raise(level);
  engine::PreferenceForms::SetBool(flag, true);
}

// Moves the turret under the carrier just before the local tweens start, so their zero target is
// the holder. If either is gone the merge ends with 0, because the turret was already listed and
// passing its level would create a second one.
void TurretMerge::FlyHome() {
  LaserController* turret = _made.Get();
  LaserMovementController* carrier = _carrier.Get();
  if (!turret || !carrier) {
    if (turret) {
      engine::Log::Warning("The merged turret lost its carrier; it stays where it is");
      turret->transform().SetLocalScale(_madeFullScale);
    }
    Finish(0);
    return;
  }
  turret->transform().SetParent(&carrier->turretHolder(), true);
}

// Has to be called before the turret is destroyed, since it compares addresses. Turrets other than
// the merge's new one are ignored.
void TurretMerge::Release(const LaserController& turret) {
  if (_running && &turret == _made.Get()) Finish(0);
}

// The _running test lets the callback run at most once per merge, and killing the sequence drops
// the steps still to come.
void TurretMerge::Finish(int unplacedLevel) {
  if (!_running) return;
  _sequence.Kill();
  if (LaserController* turret = _made.Get()) turret->IsMerging = false;
  _running = false;
  _circling = false;
  // The callback is moved out and the state cleared before it runs, so it sees the merge as ended,
  // and a new Start could store its own callback without overwriting the one being called.
  Done done = std::move(_done);
  _done = nullptr;
  if (done) done(unplacedLevel);
}

}  // namespace game
