#pragma once
// The spectator scene ("LeaderBoardScene"): the watched rival's tower shot at by a staged set
// of high-level turrets on routes of the rival's count, with the rival's name and level, a
// fade in and out, and a back button that returns to the map the player left.
//
// The rival comes from the saved WatchingPlayerRank (a slot of the leaderboard's top
// entries); it pays nothing and saves nothing of the map.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/spline/SplineComputer.h"
#include "game/core/MonoSingleton.h"
#include "game/tower/SpectatorTowerFloors.h"
#include "game/turrets/CarrierRoster.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class LaserController;
class LaserMovementController;

// The routes and turrets find its carriers as the scene's CarrierRoster.
class AiLevelManager : public MonoSingleton<AiLevelManager>, public SpectatorTowerFloors, public CarrierRoster {
 public:
  static constexpr int kRivals = 3;
  static constexpr double kStartPercent = 0.01;
  static constexpr float kFadeSeconds = 0.5f;
  static constexpr int kFirstMapScene = 2, kLastMapScene = 4;

  // One row of the rivals' table.
  struct Rival {
    const char* levelText;
    const char* templateFolder;
    int turrets;
    int minLevel, maxLevel;  // both included
    int routes;
  };
  static const std::array<Rival, kRivals>& Rivals();

  struct References {
    std::shared_ptr<const engine::Prefab> laserController;  // carrier template
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> levelText;
    std::array<std::string, kRivals> names;  // the watched players' names, by slot
    engine::Ref<engine::Image> fadePanel;
    std::vector<std::shared_ptr<const engine::Prefab>> towerFloors;  // by slot
  };

  AiLevelManager() = default;
  explicit AiLevelManager(References references) : _refs(std::move(references)) {}

  std::vector<engine::Ref<LaserController>> AllLasersInGame;
  std::vector<std::shared_ptr<const engine::Prefab>> LasersListInAsset;  // element n - 1: level n

  void Awake() override;
  void Start() override;

  LaserController* SpawnNewLaser(double posPercent, int level, bool isGameAlreadyStarted, bool isBonusTurretSkill);
  void BackToLastLevel();

  const engine::Prefab* TowerFloorAt(int watchingPlayerRank) const override;

  int rank() const { return _rank; }
  int routeCounter() const { return _routeCounter; }
  const std::vector<int>& turretList() const { return _turretList; }

 private:
  void Fade(float to, std::function<void()> then);

  References _refs;
  std::vector<int> _turretList;
  engine::Ref<engine::SplineComputer> _startSplineComputer;
  int _routeCounter = 0;
  int _rank = 0;
  bool _isLeaving = false;
};

}  // namespace game
