#include "app/AppContext.h"

#include "engine/input/Input.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SaveBatch.h"
#include "engine/platform/SaveGuard.h"
#include "game/core/EventManager.h"
#include "game/core/GlobalPersistData.h"
#include "game/core/LevelPersistData.h"
#include "game/monetisation/AdManager.h"
#include "game/publisher/EventLog.h"
#include "game/publisher/PublisherServices.h"
#include "game/publisher/RemoteConfig.h"
#include "game/publisher/RewardedAdClient.h"
#include "game/tower/DestructionStats.h"

namespace app {

AppContext::AppContext(const AppSettings& settings) : _settings(settings) {
  Clear();
  // The folder first: the preference store, the event queue and the records live in it.
  engine::DataFolder::SetPath(settings.dataFolder);
  engine::Preferences::Open(engine::Preferences::DefaultFile());
  engine::SaveBatch::Recover();  // a save cut short by a crash is completed before anything reads it
  engine::PlatformProfile::Set(settings.platform);
  game::PublisherServices::Configure(engine::DataFolder::Path(), settings.remoteConfig);
  game::RewardedAdClient::Instance().SetMode(settings.ads);
}

// The records and the data folder stay as they are: a test reads what the run saved.
AppContext::~AppContext() {
  game::PublisherServices::Shutdown();
  engine::Preferences::Close();
  game::EventManager::ClearAll();
  game::RemoteConfig::GetInstance().Clear();
  engine::Input::SetOverUiHook(nullptr);
  engine::PlatformProfile::Set(engine::PlatformKind::Desktop);
}

void AppContext::Clear() {
  engine::SaveGuard::Reset();
  game::EventManager::ClearAll();
  game::GlobalPersistData::ResetInstance();
  game::LevelPersistData::ResetInstance();
  game::DestructionStats::Reset();
  game::RemoteConfig::GetInstance().Clear();
  game::RewardedAdClient::Instance().Reset();
  game::AdManager::ResetProcessState();  // the SDK starts again with the next manager
  game::EventLog::ClearMemory();
  engine::Haptics::ResetCounts();
  engine::Input::SetOverUiHook(nullptr);
}

std::filesystem::path AppContext::dataFolder() const { return engine::DataFolder::Path(); }
game::RemoteConfig& AppContext::remoteConfig() const { return game::RemoteConfig::GetInstance(); }
game::RewardedAdClient& AppContext::rewardedAds() const { return game::RewardedAdClient::Instance(); }

}  // namespace app
