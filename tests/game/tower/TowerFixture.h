#pragma once
// A headless scene holding the real tower content, stepped frame by frame by the engine
// (its own physics world included), in a fresh app on a fresh data folder.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/AppContext.h"
#include "content/tower/TowerContent.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlatformProfile.h"
#include "game/core/EventManager.h"
#include "game/core/GlobalPersistData.h"
#include "game/core/LevelPersistData.h"
#include "game/publisher/RemoteConfig.h"
#include "game/tower/TowerController.h"
#include "game/tower/TowerFloorController.h"
#include "support/TempFolder.h"

namespace test {

class TowerFixture : public ::testing::Test {
 protected:
  // Builds a scene of the tower content (plus extra objects) and plays the frames that
  // stack the floors and tilt their bricks.
  void Build(const std::string& sceneName = "Level1", std::function<void(engine::Scene&)> extra = {}) {
    engine.scenes().SetBuild({{sceneName, [extra](engine::Scene& s) {
                                 content::TowerContent::Build(s);
                                 if (extra) extra(s);
                               }}});
    engine.scenes().LoadScene(0);
    engine.Frames(2);
    tower = engine.scenes().FindObjectOfType<game::TowerController>();
    ASSERT_NE(tower, nullptr);
  }

  void Frames(int n) { engine.Frames(n); }
  void Seconds(double s) { engine.Frames(static_cast<int>(std::lround(s * 60))); }

  engine::Transform& TowerTransform() { return tower->transform(); }
  int FloorCount() { return TowerTransform().childCount(); }
  game::TowerFloorController& Floor(int childIndex) {
    return *TowerTransform().GetChild(childIndex).gameObject().GetComponent<game::TowerFloorController>();
  }
  static engine::Transform& Brick(game::TowerFloorController& floor, int i) { return floor.transform().GetChild(i); }
  static engine::BoxCollider& BrickCollider(game::TowerFloorController& floor, int i) {
    return *Brick(floor, i).gameObject().GetComponent<engine::BoxCollider>();
  }
  static const engine::Color& BrickColor(game::TowerFloorController& floor, int i) {
    return Brick(floor, i).gameObject().GetComponent<engine::MeshRenderer>()->material().color;
  }
  static int ActiveBricks(game::TowerFloorController& floor) {
    int n = 0;
    for (int i = 0; i < floor.transform().childCount(); ++i) n += Brick(floor, i).gameObject().activeSelf();
    return n;
  }
  // Breaks every brick still standing, as bullets would, one by one.
  static void Empty(game::TowerFloorController& floor, float level = 1.f) {
    for (int i = 0; i < floor.transform().childCount(); ++i)
      if (Brick(floor, i).gameObject().activeSelf()) floor.BreakBrick(Brick(floor, i), level);
  }

  // The tower's turn about the vertical axis, in degrees in (-180, 180].
  float TowerYaw() {
    const glm::vec3 f = TowerTransform().forward();
    return std::atan2(f.x, f.z) * engine::Mathf::Rad2Deg;
  }

  TempFolder folder;
  app::AppContext context{{folder.Path()}};  // outlives the engine, as in a session
  engine::Engine engine;
  engine::PhysicsWorld& physics = engine.physics();
  game::TowerController* tower = nullptr;
};

}  // namespace test
