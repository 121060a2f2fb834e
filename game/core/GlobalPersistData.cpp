#include "game/core/GlobalPersistData.h"

#include <algorithm>
#include <string>

namespace game {

int CurrentLevelForRecordPath() { return GlobalPersistData::Instance().CurrentLevel; }

void GlobalPersistData::OnInitialize() {
  PersistManager::OnInitialize();
  // Map numbers count from 1 up to the last map, and the current map is one already bought;
  // a file that says otherwise would open no scene, a map never paid for, or walk millions
  // of maps at start-up. Keep the higher progress.
  if (CurrentLevel > kLastMap || MaxReachedLevel > kLastMap) {
    engine::Log::Warning("Global record: map numbers (CurrentLevel " + std::to_string(CurrentLevel) +
                         ", MaxReachedLevel " + std::to_string(MaxReachedLevel) + ") beyond the last map " +
                         std::to_string(kLastMap) + "; clamped to it");
    CurrentLevel = std::min(CurrentLevel, kLastMap);
    MaxReachedLevel = std::min(MaxReachedLevel, kLastMap);
  }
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
