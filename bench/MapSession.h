#pragma once
// A headless game in a fresh data folder of its own, played into the map-1 scene: what the
// benchmarks measure. The folder is removed when the session ends.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceForms.h"

namespace bench {

class MapSession {
 public:
  static constexpr int kFramesToMap = 3;  // start scene, loading scene, map scene

  // levels: the map's stored turrets (none: the game's own first turret); routes: its stored routes.
  explicit MapSession(const std::vector<int>& levels = {}, float routes = 0) {
    _folder = std::filesystem::temp_directory_path() / ("tower-idle-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(_folder);
    std::filesystem::create_directories(_folder);
    if (routes != 0) std::ofstream(_folder / "1") << "{\"RouteCount\":" << routes << "}";
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    app::LaunchOptions options;
    options.dataDir = _folder.string();
    options.headless = true;
    _session = std::make_unique<app::GameSession>(options);
    if (!levels.empty()) engine::PreferenceForms::SetIntArray("LevelList1", levels);
    _session->Frames(kFramesToMap);
  }
  ~MapSession() {
    _session.reset();
    std::filesystem::remove_all(_folder);
  }
  MapSession(const MapSession&) = delete;
  MapSession& operator=(const MapSession&) = delete;

  app::GameSession& session() { return *_session; }

 private:
  std::filesystem::path _folder;
  std::unique_ptr<app::GameSession> _session;
};

}  // namespace bench
