#include "game/publisher/PublisherServices.h"

#include "engine/platform/Log.h"
#include "game/publisher/EventLog.h"
#include "game/publisher/RemoteConfig.h"

namespace game {

void PublisherServices::Configure(const std::filesystem::path& dataFolder,
                                  const std::optional<std::filesystem::path>& remoteConfigFile) {
  EventLog::Open(dataFolder / kEventLogFile);
  if (remoteConfigFile) {
    // A file named on the command line that is not there is a mistake worth flagging.
    std::error_code error;
    if (!std::filesystem::exists(*remoteConfigFile, error))
      engine::Log::Warning("Remote config: the file given, " + remoteConfigFile->string() + ", does not exist.");
    RemoteConfig::GetInstance().LoadFile(*remoteConfigFile);
  } else {
    RemoteConfig::GetInstance().LoadFile(dataFolder / kRemoteConfigFile);
  }
}

void PublisherServices::Shutdown() { EventLog::Close(); }

}  // namespace game
