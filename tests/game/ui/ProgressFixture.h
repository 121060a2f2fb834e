#pragma once
// A map with its turret screen, leaderboard and tutorial: the HUD fixture with the saved
// turrets of the map set too, and the small waits these screens need.
#include <string>
#include <vector>

#include "HudFixture.h"
#include "engine/platform/PreferenceForms.h"
#include "game/boosts/TurretCanvasManager.h"
#include "game/fleet/LevelManager.h"
#include "game/ui/LeaderBoardController.h"
#include "game/ui/TutoController.h"

namespace test {

class ProgressFixture : public HudFixture {
 protected:
  // The saved map with these turrets in play.
  void LaunchWithTurrets(const HudSetup& setup, const std::vector<int>& turrets) {
    const int maxReached = std::max(setup.map, setup.maxReachedLevel);
    folder.Write("Global Persist Data", "{\"CurrentLevel\":" + std::to_string(setup.map) +
                                            ",\"MaxReachedLevel\":" + std::to_string(maxReached) +
                                            ",\"CurrentMoney\":" + std::to_string(setup.money) +
                                            ",\"IsTutoShown\":" + (setup.tutoShown ? "true" : "false") + "}");
    if (!setup.levelRecord.empty()) folder.Write(std::to_string(setup.map), setup.levelRecord);
    if (!setup.remoteConfig.empty()) folder.Write("remote_config.json", setup.remoteConfig);
    Start();
    engine::PreferenceForms::SetIntArray("LevelList" + std::to_string(setup.map), turrets);
    session->Frames(kFramesToMap + 1);
  }

  static game::TurretCanvasManager& Screen() {
    auto* screen = engine::SceneManager::Get().FindObjectOfType<game::TurretCanvasManager>();
    EXPECT_NE(screen, nullptr);
    return *screen;
  }
  static game::LeaderBoardController& Board() {
    auto* board = engine::SceneManager::Get().FindObjectOfType<game::LeaderBoardController>();
    EXPECT_NE(board, nullptr);
    return *board;
  }
  static game::TutoController* Tutorial() {
    auto* tuto = engine::SceneManager::Get().FindObjectOfType<game::TutoController>();
    return tuto && !tuto->gameObject().IsDestroyed() ? tuto : nullptr;
  }
  static std::string Card(const char* part, int level) {
    return TextOf(std::string("turret_card_") + part + "_" + std::to_string(level));
  }
  // As the cards stand, whether the screen is shown or not.
  static bool CardReached(int level) { return Screen().Cards().at(static_cast<size_t>(level - 1)).reached; }
  static bool RouteShown(int level) { return !Screen().Cards().at(static_cast<size_t>(level - 1)).routeText.empty(); }
  static std::string SceneName() { return engine::SceneManager::Get().GetActiveScene().name(); }
};

}  // namespace test
