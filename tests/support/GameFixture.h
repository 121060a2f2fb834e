#pragma once
// A whole game run headless in a fresh data folder: the real build, stepped frame by frame.
// Each start is a fresh app: the session makes a new context (channels, records, services).
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "engine/platform/Log.h"
#include "game/publisher/EventLog.h"
#include "support/RunUntil.h"
#include "support/TempFolder.h"

namespace test {

class GameFixture : public ::testing::Test {
 protected:
  // Starts the game and plays the frames that reach the saved map's scene.
  void Launch(app::LaunchOptions options = {}) {
    Start(options);
    session->Frames(kFramesToMap);
  }
  // Starts the game without playing a frame.
  void Start(app::LaunchOptions options = {}) {
    Quit();  // one app at a time, as on a phone: its process-wide services start again
    options.dataDir = folder.Path().string();
    options.headless = true;
    session = std::make_unique<app::GameSession>(options);
  }
  // Quits through the save path and starts again on the same data.
  void Relaunch(app::LaunchOptions options = {}) {
    Quit();
    Launch(options);
  }
  void Quit() {
    if (!session) return;
    session->Quit();
    session.reset();
  }
  void TearDown() override { Quit(); }

  void Advance(double seconds) { session->Advance(seconds); }
  // Frames until pred holds (true) or maxSeconds of game time pass (false).
  template <class Pred>
  bool RunUntil(Pred pred, double maxSeconds) {
    return test::RunUntil(*session, pred, maxSeconds);
  }

  // The events (kind "event") recorded since launch, by name.
  std::vector<nlohmann::json> Events(const std::string& name) const {
    std::vector<nlohmann::json> found;
    for (auto& e : game::EventLog::Last(static_cast<int>(game::EventLog::kMemoryCapacity)))
      if (e.value("name", "") == name) found.push_back(e);
    return found;
  }

  static constexpr int kFramesToMap = 3;  // start scene, loading scene, map scene
  TempFolder folder;
  std::unique_ptr<app::GameSession> session;
};

}  // namespace test
