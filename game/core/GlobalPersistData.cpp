#include "game/core/GlobalPersistData.h"

#include <string>

namespace game {

int CurrentLevelForRecordPath() { return GlobalPersistData::Instance().CurrentLevel; }

void GlobalPersistData::OnInitialize() {
  PersistManager::OnInitialize();
  // Map numbers count from 1 and the current map is one already bought; a file that says
  // otherwise would open no scene or a map never paid for. Keep the higher progress.
  if (MaxReachedLevel < 1) {
    engine::Log::Warning("Global record: MaxReachedLevel " + std::to_string(MaxReachedLevel) + " is below 1; using 1");
    MaxReachedLevel = 1;
  }
  if (CurrentLevel < 1) {
    engine::Log::Warning("Global record: CurrentLevel " + std::to_string(CurrentLevel) + " is below 1; using 1");
    CurrentLevel = 1;
  }
  if (CurrentLevel > MaxReachedLevel) {
    engine::Log::Warning("Global record: CurrentLevel " + std::to_string(CurrentLevel) +
                         " is above MaxReachedLevel; raising MaxReachedLevel to match");
    MaxReachedLevel = CurrentLevel;
  }
}

}  // namespace game
