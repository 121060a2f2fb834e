#include "engine/platform/RecordFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/platform/Log.h"
#include "engine/platform/StorageSync.h"

namespace engine {
namespace {

std::string ErrnoText() { return std::strerror(errno); }

}  // namespace

std::filesystem::path RecordFile::WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
  std::filesystem::path result = path;
  result += std::string(suffix);
  return result;
}

std::filesystem::path RecordFile::BackupPath(const std::filesystem::path& path) { return WithSuffix(path, ".bak"); }

bool RecordFile::Write(const std::filesystem::path& path, std::string_view text) {
  const std::filesystem::path temporary = WithSuffix(path, ".tmp");
  std::string why;
  std::error_code error;
  if (!WriteDurably(temporary, text, why)) {
    Log::Error("RecordFile: cannot write " + temporary.string() + ": " + why);
    std::filesystem::remove(temporary, error);
    return false;
  }
  if (std::filesystem::exists(path, error)) {
    std::optional<std::string> current = ReadText(path, why);
    if (current && IsJsonObject(*current)) {
      KeepBackupOf(path, BackupPath(path));
    } else if (std::optional<std::string> aside = KeepAside(path)) {
      Log::Error("RecordFile: " + path.string() + " is unreadable; kept as " + *aside +
                 " instead of being overwritten");
    } else {
      std::filesystem::remove(temporary, error);
      return false;  // better no save than destroying what may still be recovered by hand
    }
  }
  std::filesystem::rename(temporary, path, error);
  if (error) {
    Log::Error("RecordFile: cannot replace " + path.string() + ": " + error.message());
    std::filesystem::remove(temporary, error);
    return false;
  }
  SyncDirectory(path);
  StorageSync::AfterSave();
  return true;
}

std::optional<std::string> RecordFile::ReadValidJson(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::path backup = BackupPath(path);
  const bool backupExists = std::filesystem::exists(backup, error);
  if (std::filesystem::exists(path, error)) {
    std::string why = "not a JSON object";
    std::optional<std::string> text = ReadText(path, why);
    if (text && IsJsonObject(*text)) return text;
    Log::Error("RecordFile: cannot read " + path.string() + " (" + why + "); kept as " +
               KeepAside(path).value_or("(left in place)"));
    if (!backupExists) {
      Log::Error("RecordFile: no backup of " + path.string() + "; the record starts fresh");
      return std::nullopt;
    }
  } else if (!backupExists) {
    return std::nullopt;
  } else {
    Log::Warning("RecordFile: " + path.string() + " is missing but its backup exists");
  }

  std::string why = "not a JSON object";
  std::optional<std::string> text = ReadText(backup, why);
  if (text && IsJsonObject(*text)) {
    Log::Warning("RecordFile: using the backup " + backup.string());
    return text;
  }
  Log::Error("RecordFile: the backup " + backup.string() + " is unreadable too (" + why + "); kept as " +
             KeepAside(backup).value_or("(left in place)") + "; the record starts fresh");
  return std::nullopt;
}

bool RecordFile::Exists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

bool RecordFile::Delete(const std::filesystem::path& path) {
  bool removedAll = true;
  for (const std::filesystem::path& file : {path, BackupPath(path), WithSuffix(path, ".tmp")}) {
    std::error_code error;
    std::filesystem::remove(file, error);
    if (error) {
      Log::Error("RecordFile: cannot delete " + file.string() + ": " + error.message());
      removedAll = false;
    }
  }
  SyncDirectory(path);
  return removedAll;
}

std::optional<std::string> RecordFile::ReadText(const std::filesystem::path& path, std::string& why) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    why = ErrnoText();
    return std::nullopt;
  }
  std::string text;
  char buffer[4096];
  for (;;) {
    ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count == 0) break;
    if (count < 0) {
      if (errno == EINTR) continue;
      why = ErrnoText();
      ::close(fd);
      return std::nullopt;
    }
    text.append(buffer, static_cast<std::size_t>(count));
  }
  ::close(fd);
  return text;
}

bool RecordFile::WriteDurably(const std::filesystem::path& path, std::string_view text, std::string& why) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    why = ErrnoText();
    return false;
  }
  std::size_t written = 0;
  while (written < text.size()) {
    ssize_t count = ::write(fd, text.data() + written, text.size() - written);
    if (count < 0) {
      if (errno == EINTR) continue;
      why = ErrnoText();
      ::close(fd);
      return false;
    }
    written += static_cast<std::size_t>(count);
  }
  if (::fsync(fd) != 0) {
    why = "fsync: " + ErrnoText();
    ::close(fd);
    return false;
  }
  if (::close(fd) != 0) {
    why = "close: " + ErrnoText();
    return false;
  }
  return true;
}

bool RecordFile::IsJsonObject(std::string_view text) {
  nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
  return value.is_object();
}

void RecordFile::KeepBackupOf(const std::filesystem::path& path, const std::filesystem::path& backup) {
  // A hard link shares the current file's already-synced data; the backup then appears in
  // one atomic rename, so no moment exists without a whole backup.
  const std::filesystem::path staged = WithSuffix(backup, ".tmp");
  std::error_code error;
  std::filesystem::remove(staged, error);
  std::filesystem::create_hard_link(path, staged, error);
  if (error) {
    std::string why;
    std::optional<std::string> text = ReadText(path, why);
    if (!text || !WriteDurably(staged, *text, why)) {
      Log::Warning("RecordFile: cannot back up " + path.string() + ": " + why);
      std::filesystem::remove(staged, error);
      return;
    }
  }
  std::filesystem::rename(staged, backup, error);
  if (error) {
    Log::Warning("RecordFile: cannot back up " + path.string() + ": " + error.message());
    std::filesystem::remove(staged, error);
    return;
  }
  // The backup must be on disk before the file it backs up is replaced.
  SyncDirectory(path);
}

std::optional<std::string> RecordFile::KeepAside(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path aside;
  for (int n = 1;; ++n) {
    aside = WithSuffix(path, ".unreadable-" + std::to_string(n));
    if (!std::filesystem::exists(aside, error) && !std::filesystem::is_symlink(aside, error)) break;
  }
  std::filesystem::rename(path, aside, error);
  if (error) {
    Log::Error("RecordFile: cannot move " + path.string() + " aside: " + error.message());
    return std::nullopt;
  }
  SyncDirectory(path);
  return aside.string();
}

void RecordFile::SyncDirectory(const std::filesystem::path& path) {
  std::filesystem::path directory = path.parent_path();
  if (directory.empty()) directory = ".";
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    Log::Warning("RecordFile: cannot open " + directory.string() + " to sync it: " + ErrnoText());
    return;
  }
  if (::fsync(fd) != 0 && errno != EINVAL)  // some file systems cannot sync a directory
    Log::Warning("RecordFile: cannot sync " + directory.string() + ": " + ErrnoText());
  ::close(fd);
}

}  // namespace engine
