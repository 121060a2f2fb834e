#pragma once
// The process-wide services of one app run, set up fresh and torn down in one place: the
// data folder, the preference store, the platform profile, the publisher's services and
// remote configuration, the rewarded-video client, haptics, the event channels, the
// destruction counts and the saved records. The services keep their static faces (game code
// reads them from anywhere); this object owns when they start and end, so a session or a
// test fixture gets a fresh app by making one, and nothing of a run leaks into the next.
//
// One at a time: a second context while one lives would share the same services.
#include <filesystem>
#include <optional>

#include "engine/platform/PlatformProfile.h"
#include "game/publisher/AdMode.h"

namespace game {
class RemoteConfig;
class RewardedAdClient;
}  // namespace game

namespace app {

struct AppSettings {
  std::filesystem::path dataFolder;  // empty: the platform's default folder
  engine::PlatformKind platform = engine::PlatformKind::Desktop;
  std::optional<std::filesystem::path> remoteConfig;  // else remote_config.json in the data folder
  game::AdMode ads = game::AdMode::Available;
};

class AppContext {
 public:
  explicit AppContext(const AppSettings& settings = {});
  ~AppContext();
  AppContext(const AppContext&) = delete;
  AppContext& operator=(const AppContext&) = delete;

  const AppSettings& settings() const { return _settings; }
  std::filesystem::path dataFolder() const;
  game::RemoteConfig& remoteConfig() const;
  game::RewardedAdClient& rewardedAds() const;

 private:
  // Back to what a process that has not started the app holds: nothing subscribed, no
  // records read, no remote values, counts at zero.
  static void Clear();

  AppSettings _settings;
};

}  // namespace app
