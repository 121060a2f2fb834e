#pragma once
// The whole game headless with the physics step plugged into the frame (the engine does not
// own it yet), so turrets ride, aim, shoot and break the real tower.
#include <vector>

#include "engine/physics/PhysicsWorld.h"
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
  BattlefieldFixture() {
    _previousWorld = &engine::PhysicsWorld::Get();
    engine::PhysicsWorld::SetCurrent(&physics);
  }
  ~BattlefieldFixture() override {
    Quit();
    engine::PhysicsWorld::SetCurrent(_previousWorld);
  }

  // Starts the game with turret levels saved for map 1, then plays into the map scene.
  void LaunchWithTurrets(const std::vector<int>& levels, float routeCount = 0) {
    if (routeCount != 0) folder.Write("1", "{\"RouteCount\":" + std::to_string(routeCount) + "}");
    Start();
    engine::PreferenceForms::SetIntArray("LevelList1", levels);
    PlugIn();
    session->Frames(kFramesToMap);
  }
  void LaunchPlain() {
    Start();
    PlugIn();
    session->Frames(kFramesToMap);
  }

  void PlugIn() {
    engine::Engine& e = session->engine();
    e.fixedStepHook = [this] { physics.Step(0.02f); };
  }

  // Frames until pred holds (true) or maxSeconds of game time pass (false).
  template <class Pred>
  bool RunUntil(Pred pred, double maxSeconds) {
    const int frames = static_cast<int>(maxSeconds * 60.0);
    for (int i = 0; i < frames; ++i) {
      if (pred()) return true;
      session->Frames(1);
    }
    return pred();
  }

  static game::LevelManager& Roster() { return *game::LevelManager::Instance(); }
  static game::SplineController& Routes() { return *game::SplineController::Instance(); }
  static game::LaserController& Turret(size_t i) { return *Roster().AllLasersInGame.at(i); }
  static game::LaserMovementController& Carrier(size_t i) { return *Roster().AllLaserMovementParentsInGame.at(i); }
  static engine::SplineFollower& Follower(size_t i) { return *Carrier(i).PlayerSplineFollower; }

  engine::PhysicsWorld physics;

 private:
  engine::PhysicsWorld* _previousWorld = nullptr;
};

}  // namespace test
