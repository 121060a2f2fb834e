#pragma once
// Durable JSON record files. A write goes to "<path>.tmp", is fsynced and renamed over the
// file, keeping the previous good file as "<path>.bak", so a crash at any moment leaves the
// old or the new file whole. A file that was read and holds no usable record is logged and
// kept aside as "<path>.unreadable-<n>", never silently overwritten. A file that cannot be
// read at all (an I/O or permission error, after retries) is never moved or replaced:
// saving is suspended for the run instead (SaveGuard). Every call goes through FileCalls.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class RecordFile {
 public:
  // Whether a text read from disk is a usable record; the default takes any JSON object.
  using Check = std::function<bool(std::string_view text)>;

  // False (logged) when the new text could not be made durable, or saving is suspended;
  // never throws. A current file the check refuses is kept aside, not made the backup.
  static bool Write(const std::filesystem::path& path, std::string_view text, const Check& usable = {});
  // The same for a path given as text: with the buffers the writer keeps, a write of a known
  // file allocates nothing once they have grown (the periodic save).
  static bool WriteAt(const std::string& path, std::string_view text, const Check& usable = {});
  // The file's text when the check accepts it. An unusable file is kept aside and the
  // backup is tried. Nothing (and no log) when neither file exists; nothing, with saving
  // suspended, when a file exists but cannot be read.
  static std::optional<std::string> ReadValidJson(const std::filesystem::path& path, const Check& usable = {});
  static bool Exists(const std::filesystem::path& path);
  // Removes the file with its backup and any leftover temporary file; kept-aside files stay.
  static bool Delete(const std::filesystem::path& path);
  static bool DeleteAt(const std::string& path);

  static std::filesystem::path BackupPath(const std::filesystem::path& path);
  static bool IsJsonObject(std::string_view text);

 private:
  enum class State { Missing, Usable, Unusable, Unreadable };
  struct Loaded {
    State state = State::Missing;
    std::string text;
    std::string why;  // for Unusable and Unreadable
  };

  // Reads the file into result (reusing its text's room), retrying a failed read a few
  // times before calling it unreadable.
  static void Load(const std::string& path, const Check& usable, Loaded& result);
  static bool ReadOnce(const std::string& path, Loaded& result);
  static bool WriteDurably(const std::string& path, std::string_view text, std::string& why);
  static void KeepBackupOf(const std::string& path, const std::string& text);
  // Renames the file to "<path>.unreadable-<n>" with the first free n; the new name, or
  // nothing (logged) when it could not be moved.
  static std::optional<std::string> KeepAside(const std::string& path);
  static void SyncDirectory(const std::string& path);
  static void Remove(const std::string& path);
  // path + suffix into out, keeping out's room.
  static const std::string& WithSuffix(const std::string& path, std::string_view suffix, std::string& out);
};

}  // namespace engine
