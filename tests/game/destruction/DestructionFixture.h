#pragma once
// The whole game headless on a map scene, its turrets held quiet, so a test breaks the bricks
// it wants through the real floors and watches the bursts, the shredder and the coins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/core/EventManager.h"
#include "game/fleet/LevelManager.h"
#include "game/tower/CoinPoolController.h"
#include "game/tower/ExplosionPoolManagerAndroid.h"
#include "game/tower/TowerController.h"
#include "game/tower/TowerFloorController.h"
#include "game/turrets/LaserController.h"
#include "support/GameFixture.h"

namespace test {

class DestructionFixture : public GameFixture {
 protected:
  // Plays into the map scene of `map` with the given Income, every turret quiet.
  void LaunchQuiet(float income = 1.f, int map = 1, const std::string& platform = "desktop") {
    if (map != 1)
      folder.Write("Global Persist Data",
                   "{\"CurrentLevel\":" + std::to_string(map) + ",\"MaxReachedLevel\":" + std::to_string(map) + "}");
    folder.Write(std::to_string(map), "{\"Income\":" + std::to_string(income) + "}");
    app::LaunchOptions options;
    options.platform = platform;
    Launch(options);
    Quieten();
  }
  void Quieten() {
    if (auto* roster = game::LevelManager::Instance())
      for (auto& turret : roster->AllLasersInGame)
        if (auto* t = turret.Get()) t->IsMerging = true;
  }

  template <class T>
  static T* Find() {
    return engine::SceneManager::Get().FindObjectOfType<T>();
  }
  static engine::GameObject* Object(const std::string& name, engine::GameObject* under = nullptr) {
    if (under) {
      for (auto& child : under->children())
        if (child->name() == name) return child.get();
      return nullptr;
    }
    for (auto& root : engine::SceneManager::Get().GetActiveScene().roots())
      if (root->name() == name) return root.get();
    return nullptr;
  }

  // The floors in their order under the tower (0 is the bottom one at the start).
  static std::vector<game::TowerFloorController*> Floors() {
    std::vector<game::TowerFloorController*> floors;
    Find<game::TowerController>()->gameObject().GetComponentsInChildren<game::TowerFloorController>(floors);
    return floors;
  }
  // Breaks brick `brick` of floor `floor` with the given level value, as a bullet would.
  static engine::GameObject& Break(int floor, int brick, float level) {
    game::TowerFloorController* f = Floors().at(static_cast<size_t>(floor));
    engine::Transform& b = f->transform().GetChild(brick);
    f->BreakBrick(b, level);
    return b.gameObject();
  }

  // Records every coin the shredder asks for.
  struct CoinProbe {
    std::vector<float> values;
    std::vector<glm::vec3> positions;
    void Record(glm::vec3 at, float value, engine::Color, engine::Color) {
      values.push_back(value);
      positions.push_back(at);
    }
  };
  void Listen(CoinProbe& probe) { game::EventManager::OnCoinSpawnParticle.Subscribe(&probe, &CoinProbe::Record); }

  static game::ExplosionPoolManagerAndroid& BurstPool() { return *Find<game::ExplosionPoolManagerAndroid>(); }
  static game::CoinPoolController& CoinPool() { return *Find<game::CoinPoolController>(); }
};

}  // namespace test
