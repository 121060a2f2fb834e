#pragma once
// Changes to record files and preferences that reach the disk whole or not at all. The
// files and the preference store cannot be replaced in one step, so a batch is first
// written as one journal file ("save.journal" in the data folder, atomically, like a
// record); only then are the changes made one by one, and the journal removed. A process
// that dies after the journal landed leaves it behind, and Recover makes the same changes
// again at the next start, so the saves never disagree with each other.
// A batch keeps the room of its changes and its journal text after a commit, so one batch
// used for every periodic save stops allocating once it has grown to the save's size.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SaveBatch {
 public:
  // A record file of the data folder, named as in the folder, replaced by text.
  void Record(std::string_view fileName, std::string_view text);
  // The same, the text to be written by the caller into the returned (empty) string.
  std::string& RecordText(std::string_view fileName);
  void Float(std::string_view key, float value);
  void Int(std::string_view key, int value);
  void String(std::string_view key, std::string_view value);
  // The same, the value to be written by the caller into the returned (empty) string.
  std::string& StringText(std::string_view key);
  bool empty() const { return _count == 0; }
  // Drops every change, keeping their room.
  void Clear() { _count = 0; }

  // Makes every change, journal first; false (logged) when the journal could not be made
  // durable, in which case nothing changed, or when a change failed after it, which the
  // next start completes. The batch is empty afterwards either way.
  bool Commit();

  // Completes a batch a previous run left unfinished; call after the preference store is
  // open and before anything reads the saves. True when there was one.
  static bool Recover();
  static std::filesystem::path JournalPath();

 private:
  enum class Kind { Record, Float, Int, String };
  struct Change {
    Kind kind = Kind::Record;
    std::string name;  // the record's file name or the preference's key
    std::string text;  // the record's text or the string value
    float floatValue = 0;
    int intValue = 0;
  };

  Change& Add(Kind kind, std::string_view name);
  void AddFromJournal(const nlohmann::json& change);
  void WriteJournal();
  bool Apply();
  // The data folder's path + separator + name, in a buffer kept across saves.
  const std::string& FolderPath(std::string_view name);

  std::vector<Change> _changes;  // the first _count are this batch's; the rest keep their room
  std::size_t _count = 0;
  std::string _journal;
  std::string _path;
  std::string _folder;
  std::uint64_t _folderGeneration = ~std::uint64_t{0};
};

}  // namespace engine
