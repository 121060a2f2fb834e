#pragma once
// The whole game headless, so turrets ride, aim, shoot and break the real tower in the
// engine's own physics world.
#include <vector>

#include "engine/platform/PreferenceForms.h"
#include "engine/scene/SceneManager.h"
#include "game/core/EventManager.h"
#include "game/fleet/LevelManager.h"
#include "game/turrets/LaserController.h"
#include "game/turrets/LaserMovementController.h"
#include "game/turrets/SplineController.h"
#include "support/GameFixture.h"

namespace test {

class BattlefieldFixture : public GameFixture {
 protected:
  // Starts the game with turret levels saved for map 1, then plays into the map scene.
  void LaunchWithTurrets(const std::vector<int>& levels, float routeCount = 0) {
    if (routeCount != 0) folder.Write("1", "{\"RouteCount\":" + std::to_string(routeCount) + "}");
    Start();
    engine::PreferenceForms::SetIntArray("LevelList1", levels);
    session->Frames(kFramesToMap);
  }
  // A first visit to map 1: its default roster.
  void LaunchPlain() { Launch(); }

  static game::LevelManager& Roster() { return *game::LevelManager::Instance(); }
  static game::SplineController& Routes() { return *game::SplineController::Instance(); }
  static game::LaserController& Turret(size_t i) { return *Roster().AllLasersInGame.at(i); }
  static game::LaserMovementController& Carrier(size_t i) { return *Roster().AllLaserMovementParentsInGame.at(i); }
  static engine::SplineFollower& Follower(size_t i) { return *Carrier(i).PlayerSplineFollower; }
};

}  // namespace test
