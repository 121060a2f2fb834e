#pragma once
// Three turrets of one level becoming one of the next: they leave play and gather round the
// merge point, circle in to it, and a turret of the next level grows there, hovers and flies
// into the second turret's carrier. Two tween sequences play it (the second starts once the
// new turret exists). The roster that owns the turrets hands them over and hears the end
// through a callback, so nothing here knows the roster.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"

namespace engine {
class GameObject;
}

namespace game {

struct CarrierRoster;
class LaserController;
class LaserMovementController;

class TurretMerge {
 public:
  static constexpr int kMaxLevel = 8;  // the highest level a merge makes
  static constexpr int kTurretsPerMerge = 3;

  // What a merge reads and changes, owned by the roster.
  struct Roster {
    std::vector<engine::Ref<LaserController>>& turrets;  // in play; the merging ones leave it
    CarrierRoster& carriers;
    const std::vector<std::shared_ptr<const engine::Prefab>>& templates;  // element n - 1: level n
    const engine::Ref<engine::GameObject>& mergePoint;
  };
  // The merge has ended. unplacedLevel: a turret of this level still has to join play on a
  // carrier of its own (the receiving carrier went away); 0 when the new turret is home.
  using Done = std::function<void(int unplacedLevel)>;

  TurretMerge(Roster roster, float radius, float spin) : _roster(roster), _startRadius(radius), _startSpin(spin) {
    this->radius = radius;
    this->spin = spin;
  }

  // The level of the first three of the lowest level that can merge (0: none).
  int FirstGroupLevel() const;
  // Starts merging the first three of `level`; false (and nothing done) when there are not
  // three or a merge is running. The owner holds the tweens; its position stands in for a
  // missing merge point.
  bool Start(int level, engine::GameObject& owner, Done done);
  // Each frame of the circling: the angles advance and each turret heads for its point on
  // the shrinking circle at a fixed speed, so it lags behind as the spin gets faster.
  void Update(float dt);
  // The new turret leaves play before it is home (a skill raised it): the merge ends now.
  void Release(const LaserController& turret);

  // Whether a merge into a level earns the bonus-turret offer; handed in by the offer
  // scheduler. With none, no merge earns it.
  void SetBonusTurretOffer(std::function<bool(int)> reachedBonusTurret) {
    _reachedBonusTurret = std::move(reachedBonusTurret);
  }
  bool ReachedBonusTurret(int level) const { return _reachedBonusTurret && _reachedBonusTurret(level); }

  bool running() const { return _running; }
  // The level the running merge makes (0 before the first merge).
  int level() const { return _level; }
  bool circling() const { return _circling; }
  LaserMovementController* carrier() const { return _carrier.Get(); }
  LaserController* made() const { return _made.Get(); }
  glm::vec3 Point() const;

  // The merge in progress, as the roster shows it.
  std::vector<engine::Ref<LaserController>> merging;
  std::array<float, kTurretsPerMerge> angles{};  // radians round the merge point
  float radius = 1;
  float spin = 1;

 private:
  std::function<bool(int)> _reachedBonusTurret;
  int LevelCap() const;
  void Gather();
  void Complete();
  void ReportNewLevel(int level);
  void FlyHome();
  void Finish(int unplacedLevel);

  Roster _roster;
  engine::GameObject* _owner = nullptr;
  float _startRadius;
  float _startSpin;
  bool _running = false;
  bool _circling = false;
  int _level = 0;
  Done _done;
  engine::Sequence _sequence;
  engine::Ref<LaserMovementController> _carrier;
  engine::Ref<LaserController> _made;
  glm::vec3 _madeFullScale{1.f};
};

}  // namespace game
