/*
 * Collects the parts of a save in _pending, then hands them over in one commit: arrays and records
 * queued beforehand, the roster's turrets, the map's record and the global record. CommitCurrent
 * raises the save event first, so that listeners can queue their parts in time.
 */
#include "game/core/ProgressSave.h"

#include "engine/platform/DataFolder.h"
#include "engine/platform/PreferenceForms.h"
#include "engine/platform/RecordWriter.h"
#include "engine/platform/SaveGuard.h"
#include "game/core/EventManager.h"
#include "game/core/GlobalPersistData.h"
#include "game/core/LevelPersistData.h"

namespace game {

void ProgressSave::QueueIntArray(std::string_view key, const std::vector<int>& values) {
  engine::PreferenceForms::AppendIntArray(_pending.StringText(key), values);
}

void ProgressSave::QueueRecord(const std::string& fileName, LevelPersistData& record) {
  engine::RecordWriter::AppendJson(record, _pending.RecordText(fileName));
}

bool ProgressSave::Commit(int turretMap, const LevelPersistData& level, std::string_view levelFile) {
  if (engine::SaveGuard::IsSuspended()) {
    // Drops what was queued, so it cannot go out with a later commit.
    _pending.Clear();
    return false;
  }
  // The roster's laser change goes into this copy; the live LaserCount stays as it was.
  LevelPersistData saved = level;
  if (_roster) {
    // Map 3 gives the key LevelList3.
    _key.assign("LevelList");
    _key += std::to_string(turretMap);
    engine::PreferenceForms::AppendIntArray(_pending.StringText(_key), _roster->levels);
    saved.LaserCount += _roster->laserCountChange;
  }
  engine::RecordWriter::AppendJson(saved, _pending.RecordText(levelFile));
  engine::RecordWriter::AppendJson(GlobalPersistData::Instance(), _pending.RecordText(GlobalPersistData::persistFileName));
  return _pending.Commit();
}

bool ProgressSave::CommitCurrent() {
  EventManager::OnSaveGame.Raise();  // the roster queues its turrets and sets its base rate
  const int map = GlobalPersistData::Instance().CurrentLevel;
  // Instance() refreshes the path read below, so it comes first.
  LevelPersistData& level = LevelPersistData::Instance();
  // The record's file name: what follows the last separator of its path.
  const std::string& path = LevelPersistData::persistFileLocation();
  // With no separator found, the whole path is the name.
  const std::size_t slash = path.find_last_of(engine::DataFolder::Separator());
  return Commit(map, level, std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1));
}

}  // namespace game
