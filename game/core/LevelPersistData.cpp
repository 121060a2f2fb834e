/*
 * Swaps the live record between maps. Its path follows CurrentLevel in the global record, so a map
 * change moves that number first and then drops the instance; the next Instance() call builds one
 * for the new map. Dropping a record writes nothing.
 */
#include "game/core/LevelPersistData.h"

#include "game/core/GlobalPersistData.h"

namespace game {

void LevelPersistData::ClearInGame() {
  LevelPersistData fresh;
  _instance.reset();
  UpdatePath();
  const std::string json = engine::RecordWriter::ToJson(fresh);
  // Instance() has just re-read the map's file, so the initial values go over what it loaded.
  engine::RecordReader::FromJson(json, Instance());
}

void LevelPersistData::LoadLevelAfterStep(int step) {
  GlobalPersistData::Instance().CurrentLevel += step;
  _instance.reset();
  UpdatePath();
  LevelPersistData& record = Instance();  // re-created; reads the new map's file
  auto text = engine::RecordFile::ReadValidJson(_persistFileLocation, IsRecord);
  if (text)
    engine::RecordReader::FromJson(*text, record);
  else
    engine::Log::Warning("No record file for map " + std::to_string(GlobalPersistData::Instance().CurrentLevel) +
                         "; it starts from initial values");
}

void LevelPersistData::LoadPreviousLevel() { LoadLevelAfterStep(-1); }
void LevelPersistData::LoadNextLevel() { LoadLevelAfterStep(+1); }

void LevelPersistData::Clear() {
  // Read before the deletion, since a first access would load it from the global file.
  const int maxLevel = GlobalPersistData::Instance().MaxReachedLevel;
  engine::RecordFile::Delete(PathFor(persistFileName));
  for (int i = 1; i <= maxLevel; ++i) {
    _persistFileLocation = PathFor(std::to_string(i));
    engine::RecordFile::Delete(_persistFileLocation);
  }
}

}  // namespace game
