#pragma once
// Base of the saved records. Each record type T has one live instance, created on first
// access and read from its file; the file's path is recomputed at every access (the level
// record follows the current map), and Save writes to the path of the latest access.
//
// Files are written atomically with a backup (engine RecordFile); a file that cannot be
// read is kept aside and the backup, or the initial values, are used.
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/RecordFile.h"
#include "engine/platform/RecordReader.h"
#include "engine/platform/RecordWriter.h"
#include "engine/platform/SaveGuard.h"

namespace game {

class GlobalPersistData;
int CurrentLevelForRecordPath();  // the global record's CurrentLevel

template <class T>
class PersistManager {
 public:
  static inline const std::string persistFileName = "Global Persist Data";

  virtual ~PersistManager() = default;

  static T& Instance() { return GetInstance(); }

  static T& GetInstance() {
    UpdatePath();
    if (!_instance) {
      _instance = std::make_unique<T>();
      if (!_instance) throw std::runtime_error(std::string("An unknown error occured while creating the instance for ScriptableSingle of type ") + typeid(T).name() + "!");
      _instance->OnInitialize();
    }
    return *_instance;
  }

  // Reads this record's file, if there is one, onto its current values.
  virtual void OnInitialize() { ReadFile(_persistFileLocation, static_cast<T&>(*this)); }

  // False when the file could not be written (logged); quiet while saving is suspended,
  // which was logged once when it began.
  bool Save() {
    if (engine::SaveGuard::IsSuspended()) return false;
    if (engine::RecordFile::Write(_persistFileLocation, engine::RecordWriter::ToJson(static_cast<T&>(*this)), IsRecord))
      return true;
    engine::Log::Error("Could not save " + _persistFileLocation);
    return false;
  }

  static const std::string& persistFileLocation() { return _persistFileLocation; }

  // Drops the live record so the next access reads the files again: for a fresh app in
  // tests and at start-up, never during play.
  static void ResetInstance() {
    _instance.reset();
    _cachedFolder = 0;
    _cachedLevel = -1;
  }

  // Reads a record file onto record; false (record untouched) when there is no usable file.
  static bool ReadFile(const std::string& path, T& record) {
    auto text = engine::RecordFile::ReadValidJson(path, IsRecord);
    if (!text) return false;
    if (!engine::RecordReader::FromJson(*text, record)) {
      engine::Log::Error("Record file " + path + " is not a record; initial values used");
      return false;
    }
    return true;
  }

  static std::string PathFor(const std::string& fileName) { return engine::DataFolder::FilePath(fileName); }

  // A file holding none of this record's fields is no save of it (kept aside like a torn one).
  static bool IsRecord(std::string_view text) { return engine::RecordReader::HasRecordField<T>(text); }

 protected:
  static inline std::string _persistFileLocation;
  static inline std::unique_ptr<T> _instance;

  static void SetInstance(std::unique_ptr<T> instance) { _instance = std::move(instance); }

  // The path only changes with the data folder or the current map, so it is rebuilt only then.
  static void UpdatePath() {
    const int level = std::is_same_v<T, GlobalPersistData> ? 0 : CurrentLevelForRecordPath();
    const uint64_t folder = engine::DataFolder::Generation();
    if (level == _cachedLevel && folder == _cachedFolder) return;
    _cachedLevel = level;
    _cachedFolder = folder;
    _persistFileLocation = PathFor(std::is_same_v<T, GlobalPersistData> ? persistFileName : std::to_string(level));
  }

 private:
  static inline uint64_t _cachedFolder = 0;
  static inline int _cachedLevel = -1;
};

}  // namespace game
