#include "game/core/ProgressSave.h"

#include <filesystem>

#include "engine/platform/PreferenceForms.h"
#include "engine/platform/RecordWriter.h"
#include "engine/platform/SaveGuard.h"
#include "game/core/EventManager.h"
#include "game/core/GlobalPersistData.h"
#include "game/core/LevelPersistData.h"

namespace game {

void ProgressSave::QueueIntArray(std::string_view key, const std::vector<int>& values) {
  _pending.String(key, engine::PreferenceForms::EncodeIntArray(values));
}

void ProgressSave::QueueRecord(const std::string& fileName, LevelPersistData& record) {
  _pending.Record(fileName, engine::RecordWriter::ToJson(record));
}

bool ProgressSave::Commit(int turretMap, const LevelPersistData& level, const std::string& levelFile) {
  engine::SaveBatch batch = std::move(_pending);
  _pending = engine::SaveBatch();
  if (engine::SaveGuard::IsSuspended()) return false;
  LevelPersistData saved = level;
  if (_roster) {
    batch.String("LevelList" + std::to_string(turretMap), engine::PreferenceForms::EncodeIntArray(_roster->levels));
    saved.LaserCount += _roster->laserCountChange;
  }
  batch.Record(levelFile, engine::RecordWriter::ToJson(saved));
  batch.Record(GlobalPersistData::persistFileName, engine::RecordWriter::ToJson(GlobalPersistData::Instance()));
  return batch.Commit();
}

bool ProgressSave::CommitCurrent() {
  EventManager::OnSaveGame.Raise();  // the roster queues its turrets and sets its base rate
  const int map = GlobalPersistData::Instance().CurrentLevel;
  LevelPersistData& level = LevelPersistData::Instance();
  return Commit(map, level, std::filesystem::path(LevelPersistData::persistFileLocation()).filename().string());
}

}  // namespace game
