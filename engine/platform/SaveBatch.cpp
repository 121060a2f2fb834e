#include "engine/platform/SaveBatch.h"

#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/RecordFile.h"
#include "engine/platform/SaveGuard.h"

namespace engine {

std::filesystem::path SaveBatch::JournalPath() { return DataFolder::Path() / "save.journal"; }

void SaveBatch::Record(std::string_view fileName, std::string text) {
  _changes.push_back({{"record", fileName}, {"text", std::move(text)}});
}
void SaveBatch::Float(std::string_view key, float value) { _changes.push_back({{"float", key}, {"value", value}}); }
void SaveBatch::Int(std::string_view key, int value) { _changes.push_back({{"int", key}, {"value", value}}); }
void SaveBatch::String(std::string_view key, std::string_view value) {
  _changes.push_back({{"string", key}, {"value", value}});
}

bool SaveBatch::Commit() {
  if (SaveGuard::IsSuspended() || _changes.empty()) return false;
  const std::filesystem::path journal = JournalPath();
  // The journal's own backup is of no use (a finished batch is already applied).
  if (!RecordFile::Write(journal, _changes.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))) {
    Log::Error("Save: the changes could not be made durable; the files keep the previous save");
    return false;
  }
  const bool applied = Apply(_changes);
  if (applied) RecordFile::Delete(journal);
  _changes = nlohmann::json::array();
  return applied;
}

bool SaveBatch::Recover() {
  const std::filesystem::path journal = JournalPath();
  if (!RecordFile::Exists(journal) && !RecordFile::Exists(RecordFile::BackupPath(journal))) return false;
  // Only the journal itself counts: a backup of it is a batch finished long ago.
  RecordFile::Delete(RecordFile::BackupPath(journal));
  if (!RecordFile::Exists(journal)) return false;
  const std::optional<std::string> text = RecordFile::ReadValidJson(journal, [](std::string_view t) {
    return nlohmann::json::parse(t, nullptr, false).is_array();
  });
  if (!text) return false;  // unreadable: kept aside or saving suspended, both logged
  Log::Warning("Save: the last save was interrupted; completing it from " + journal.string());
  if (Apply(nlohmann::json::parse(*text))) RecordFile::Delete(journal);
  return true;
}

bool SaveBatch::Apply(const nlohmann::json& changes) {
  bool ok = true;
  for (const nlohmann::json& change : changes) {
    if (!change.is_object()) continue;
    const nlohmann::json* value = change.contains("value") ? &change["value"] : nullptr;
    if (change.contains("record") && change["record"].is_string() && change.contains("text") && change["text"].is_string()) {
      const std::string name = change["record"].get<std::string>();
      // Names come from the journal, which could be edited: only plain names inside the folder.
      if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") continue;
      ok &= RecordFile::Write(DataFolder::Path() / name, change["text"].get<std::string>());
    } else if (change.contains("float") && change["float"].is_string() && value && value->is_number()) {
      ok &= Preferences::SetFloat(change["float"].get<std::string>(), value->get<float>());
    } else if (change.contains("int") && change["int"].is_string() && value && value->is_number_integer()) {
      ok &= Preferences::SetInt(change["int"].get<std::string>(), value->get<int>());
    } else if (change.contains("string") && change["string"].is_string() && value && value->is_string()) {
      ok &= Preferences::SetString(change["string"].get<std::string>(), value->get<std::string>());
    }
  }
  if (!ok) Log::Error("Save: some changes could not be made; the next start completes them");
  return ok;
}

}  // namespace engine
