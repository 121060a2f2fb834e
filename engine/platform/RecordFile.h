#pragma once
// Durable JSON record files. A write goes to "<path>.tmp", is fsynced and renamed over the
// file, keeping the previous good file as "<path>.bak", so a crash at any moment leaves the
// old or the new file whole. A file that cannot be read is logged and kept aside as
// "<path>.unreadable-<n>", never silently overwritten.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class RecordFile {
 public:
  // False (logged) when the new text could not be made durable; never throws.
  static bool Write(const std::filesystem::path& path, std::string_view text);
  // The file's text when it holds a JSON object. An unreadable file is kept aside and the
  // backup is tried. Nothing (and no log) when neither file exists.
  static std::optional<std::string> ReadValidJson(const std::filesystem::path& path);
  static bool Exists(const std::filesystem::path& path);
  // Removes the file with its backup and any leftover temporary file; kept-aside files stay.
  static bool Delete(const std::filesystem::path& path);

  static std::filesystem::path BackupPath(const std::filesystem::path& path);

 private:
  static std::optional<std::string> ReadText(const std::filesystem::path& path, std::string& why);
  static bool WriteDurably(const std::filesystem::path& path, std::string_view text, std::string& why);
  static bool IsJsonObject(std::string_view text);
  static void KeepBackupOf(const std::filesystem::path& path, const std::filesystem::path& backup);
  // Renames the file to "<path>.unreadable-<n>" with the first free n; the new name, or
  // nothing (logged) when it could not be moved.
  static std::optional<std::string> KeepAside(const std::filesystem::path& path);
  static void SyncDirectory(const std::filesystem::path& path);
  static std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix);
};

}  // namespace engine
