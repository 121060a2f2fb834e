#pragma once
// The one start-up call that points the publisher client's local back-ends at
// their files: the event queue and the remote configuration.
#include <filesystem>
#include <optional>

namespace game {

class PublisherServices {
 public:
  static constexpr const char* kEventLogFile = "events.jsonl";
  static constexpr const char* kRemoteConfigFile = "remote_config.json";

  // Opens dataFolder/events.jsonl and loads the remote configuration from
  // remoteConfigFile when given (--remote-config), else dataFolder/remote_config.json.
  static void Configure(const std::filesystem::path& dataFolder,
                        const std::optional<std::filesystem::path>& remoteConfigFile = std::nullopt);
  // Closes the event queue file (app quit).
  static void Shutdown();
};

}  // namespace game
