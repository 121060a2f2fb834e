#pragma once
// Changes to record files and preferences that reach the disk whole or not at all. The
// files and the preference store cannot be replaced in one step, so a batch is first
// written as one journal file ("save.journal" in the data folder, atomically, like a
// record); only then are the changes made one by one, and the journal removed. A process
// that dies after the journal landed leaves it behind, and Recover makes the same changes
// again at the next start, so the saves never disagree with each other.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

class SaveBatch {
 public:
  // A record file of the data folder, named as in the folder, replaced by text.
  void Record(std::string_view fileName, std::string text);
  void Float(std::string_view key, float value);
  void Int(std::string_view key, int value);
  void String(std::string_view key, std::string_view value);
  bool empty() const { return _changes.empty(); }

  // Makes every change, journal first; false (logged) when the journal could not be made
  // durable, in which case nothing changed, or when a change failed after it, which the
  // next start completes.
  bool Commit();

  // Completes a batch a previous run left unfinished; call after the preference store is
  // open and before anything reads the saves. True when there was one.
  static bool Recover();
  static std::filesystem::path JournalPath();

 private:
  static bool Apply(const nlohmann::json& changes);
  nlohmann::json _changes = nlohmann::json::array();
};

}  // namespace engine
