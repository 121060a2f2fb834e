#include "engine/platform/SaveBatch.h"

#include <cmath>

#include "engine/platform/DataFolder.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/RecordFile.h"
#include "engine/platform/RecordWriter.h"
#include "engine/platform/SaveGuard.h"

namespace engine {

std::filesystem::path SaveBatch::JournalPath() { return DataFolder::Path() / "save.journal"; }

SaveBatch::Change& SaveBatch::Add(Kind kind, std::string_view name) {
  if (_count == _changes.size()) _changes.emplace_back();
  Change& change = _changes[_count++];
  change.kind = kind;
  change.name.assign(name);
  change.text.clear();
  return change;
}

void SaveBatch::Record(std::string_view fileName, std::string_view text) { RecordText(fileName).assign(text); }
std::string& SaveBatch::RecordText(std::string_view fileName) { return Add(Kind::Record, fileName).text; }
void SaveBatch::Float(std::string_view key, float value) { Add(Kind::Float, key).floatValue = value; }
void SaveBatch::Int(std::string_view key, int value) { Add(Kind::Int, key).intValue = value; }
void SaveBatch::String(std::string_view key, std::string_view value) { StringText(key).assign(value); }
std::string& SaveBatch::StringText(std::string_view key) { return Add(Kind::String, key).text; }

// A JSON array of {"record": name, "text": text}, {"float" | "int" | "string": key, "value": v}.
void SaveBatch::WriteJournal() {
  _journal.assign("[");
  for (std::size_t i = 0; i < _count; ++i) {
    const Change& change = _changes[i];
    if (i > 0) _journal += ',';
    switch (change.kind) {
      case Kind::Record: _journal += "{\"record\":"; break;
      case Kind::Float: _journal += "{\"float\":"; break;
      case Kind::Int: _journal += "{\"int\":"; break;
      case Kind::String: _journal += "{\"string\":"; break;
    }
    JsonText::AppendString(_journal, change.name);
    _journal += change.kind == Kind::Record ? ",\"text\":" : ",\"value\":";
    switch (change.kind) {
      case Kind::Record:
      case Kind::String: JsonText::AppendString(_journal, change.text); break;
      case Kind::Int: _journal += std::to_string(change.intValue); break;
      case Kind::Float:
        // JSON has no infinity or NaN; such a value is left out of the recovery, as the store refuses NaN.
        if (std::isfinite(change.floatValue))
          RecordWriter::AppendFloatText(_journal, change.floatValue, change.name);
        else
          _journal += "null";
        break;
    }
    _journal += '}';
  }
  _journal += ']';
}

bool SaveBatch::Commit() {
  if (SaveGuard::IsSuspended() || _count == 0) {
    Clear();
    return false;
  }
  WriteJournal();
  const std::string& journal = FolderPath("save.journal");
  // The journal's own backup is of no use (a finished batch is already applied).
  if (!RecordFile::WriteAt(journal, _journal)) {
    Log::Error("Save: the changes could not be made durable; the files keep the previous save");
    Clear();
    return false;
  }
  const bool applied = Apply();
  if (applied) RecordFile::DeleteAt(FolderPath("save.journal"));
  Clear();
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
  SaveBatch batch;
  for (const nlohmann::json& change : nlohmann::json::parse(*text)) batch.AddFromJournal(change);
  if (batch.Apply()) RecordFile::Delete(journal);
  return true;
}

// Entries of an unknown shape are skipped, as the journal could be edited or damaged.
void SaveBatch::AddFromJournal(const nlohmann::json& change) {
  if (!change.is_object()) return;
  const nlohmann::json* value = change.contains("value") ? &change["value"] : nullptr;
  if (change.contains("record") && change["record"].is_string() && change.contains("text") && change["text"].is_string()) {
    Record(change["record"].get<std::string>(), change["text"].get<std::string>());
  } else if (change.contains("float") && change["float"].is_string() && value && value->is_number()) {
    Float(change["float"].get<std::string>(), value->get<float>());
  } else if (change.contains("int") && change["int"].is_string() && value && value->is_number_integer()) {
    Int(change["int"].get<std::string>(), value->get<int>());
  } else if (change.contains("string") && change["string"].is_string() && value && value->is_string()) {
    String(change["string"].get<std::string>(), value->get<std::string>());
  }
}

bool SaveBatch::Apply() {
  bool ok = true;
  for (std::size_t i = 0; i < _count; ++i) {
    const Change& change = _changes[i];
    switch (change.kind) {
      case Kind::Record: {
        const std::string& name = change.name;
        // Names can come from the journal, which could be edited: only plain names inside the folder.
        if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") continue;
        ok &= RecordFile::WriteAt(FolderPath(name), change.text);
        break;
      }
      case Kind::Float: ok &= Preferences::SetFloat(change.name, change.floatValue); break;
      case Kind::Int: ok &= Preferences::SetInt(change.name, change.intValue); break;
      case Kind::String: ok &= Preferences::SetString(change.name, change.text); break;
    }
  }
  if (!ok) Log::Error("Save: some changes could not be made; the next start completes them");
  return ok;
}

const std::string& SaveBatch::FolderPath(std::string_view name) {
  // The folder's path is rebuilt only when the folder changes.
  if (_folderGeneration != DataFolder::Generation() || _folder.empty()) {
    _folder = DataFolder::Path().native();
    _folderGeneration = DataFolder::Generation();
  }
  _path.assign(_folder);
  if (_path.empty() || _path.back() != DataFolder::Separator()) _path += DataFolder::Separator();
  _path += name;
  return _path;
}

}  // namespace engine
