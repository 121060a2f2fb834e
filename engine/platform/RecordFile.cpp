/*
 * Stores text records on disk so that a failed save leaves an earlier whole copy in place. A write
 * first puts the new text in a synced ".tmp" sibling, then judges the current file, keeps it as
 * ".bak" or moves it aside, and renames the new file over it. Reading takes the main file and
 * falls back to the backup. Both go through Load, whose state separates a damaged file, which is
 * set aside, from one that could not be read, which stays put and suspends saving.
 */
#include "engine/platform/RecordFile.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/platform/FileCalls.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/Log.h"
#include "engine/platform/SaveGuard.h"
#include "engine/platform/StorageSync.h"

namespace engine {
namespace {

// A passing fault (a flaky card, an interrupted call) gets this many tries before a file
// counts as unreadable.
constexpr int kReadAttempts = 3;

// Reads errno as it stands, so it has to run before a Close or Remove that may overwrite it; the
// failure paths below keep that order.
std::string ErrnoText() { return std::strerror(errno); }

// A check given by the caller replaces the JSON test altogether; only an empty one falls back to
// it.
bool Accepts(const RecordFile::Check& usable, std::string_view text) {
  return usable ? usable(text) : RecordFile::IsJsonObject(text);
}

// The names and texts a write works with, kept so that saving the same files again and
// again reuses their room. Writes never nest, so one set per thread serves.
struct WriteBuffers {
  // One string per role, because they are in use together: WriteAt still needs temporary while
  // KeepBackupOf fills backup and staged and SyncDirectory fills directory.
  std::string temporary, backup, staged, directory;
};
thread_local WriteBuffers buffers;

}  // namespace

// Returns out itself, so the result lasts only until that string is next filled. Passing the same
// string as path and out would change the path.
const std::string& RecordFile::WithSuffix(const std::string& path, std::string_view suffix, std::string& out) {
  out.assign(path);
  out += suffix;
  return out;
}

// Appending with += adds no separator: "a.json" becomes "a.json.bak". The suffix has to match the
// one in KeepBackupOf and DeleteAt.
std::filesystem::path RecordFile::BackupPath(const std::filesystem::path& path) {
  std::filesystem::path result = path;
  result += ".bak";
  return result;
}

bool RecordFile::Write(const std::filesystem::path& path, std::string_view text, const Check& usable) {
  return WriteAt(path.native(), text, usable);
}

bool RecordFile::WriteAt(const std::string& path, std::string_view text, const Check& usable) {
  if (SaveGuard::IsSuspended()) return false;
  const std::string& temporary = WithSuffix(path, ".tmp", buffers.temporary);
  std::string why;
  // The new text is complete on disk before the current file is touched, so a full disk fails here
  // with the record and its backup unchanged.
  if (!WriteDurably(temporary, text, why)) {
    Log::Error("RecordFile: cannot write " + temporary + ": " + why);
    Remove(temporary);
    return false;
  }
  thread_local Loaded current;
  Load(path, usable, current);
  switch (current.state) {
    case State::Missing: break;
    // A failed backup is only logged; the save still goes on.
    case State::Usable: KeepBackupOf(path, current.text); break;
    case State::Unusable:
      if (std::optional<std::string> aside = KeepAside(path)) {
        Log::Error("RecordFile: " + path + " is unreadable (" + current.why + "); kept as " + *aside +
                   " instead of being overwritten");
        break;
      }
      Remove(temporary);
      return false;  // better no save than destroying what may still be recovered by hand
    case State::Unreadable:
      Remove(temporary);
      SaveGuard::Suspend("RecordFile: cannot read " + path + " (" + current.why + ")");
      return false;
  }
  // The rename swaps the name in one step, so a reader finds the old record or the new one, not a
  // mix. It must stay on the same file system, which the sibling name ensures.
  if (FileCalls::Rename(temporary.c_str(), path.c_str()) != 0) {
    Log::Error("RecordFile: cannot replace " + path + ": " + ErrnoText());
    Remove(temporary);
    return false;
  }
  SyncDirectory(path);
  StorageSync::AfterSave();
  return true;
}

// An empty result covers both a record that does not exist and one that could not be read; only
// the latter suspends saving.
std::optional<std::string> RecordFile::ReadValidJson(const std::filesystem::path& path, const Check& usable) {
  const std::filesystem::path backup = BackupPath(path);
  Loaded main;
  Load(path.native(), usable, main);
  if (main.state == State::Usable) return std::move(main.text);
  // The backup is not tried here: the main file may be intact and newer.
  if (main.state == State::Unreadable) {
    SaveGuard::Suspend("RecordFile: cannot read " + path.string() + " (" + main.why + ")");
    return std::nullopt;
  }
  Loaded spare;
  Load(backup.native(), usable, spare);
  if (main.state == State::Unusable)
    Log::Error("RecordFile: cannot read " + path.string() + " (" + main.why + "); kept as " +
               KeepAside(path.native()).value_or("(left in place)"));
  switch (spare.state) {
    case State::Usable:
      Log::Warning(main.state == State::Missing
                       ? "RecordFile: " + path.string() + " is missing; using the backup " + backup.string()
                       : "RecordFile: using the backup " + backup.string());
      // The backup is not copied back to the main path. If that path is now empty, the next write
      // finds it Missing and leaves this backup alone.
      return std::move(spare.text);
    case State::Missing:
      if (main.state == State::Unusable)
        Log::Error("RecordFile: no backup of " + path.string() + "; the record starts fresh");
      return std::nullopt;
    case State::Unusable:
      Log::Error("RecordFile: the backup " + backup.string() + " is unreadable too (" + spare.why + "); kept as " +
                 KeepAside(backup.native()).value_or("(left in place)") + "; the record starts fresh");
      return std::nullopt;
    case State::Unreadable:
      SaveGuard::Suspend("RecordFile: cannot read " + backup.string() + " (" + spare.why + ")");
      return std::nullopt;
  }
  return std::nullopt;
}

// Any stat failure reads as false, a denied permission included, and a folder reads as true.
bool RecordFile::Exists(const std::filesystem::path& path) {
  struct stat info {};
  return FileCalls::Stat(path.c_str(), &info) == 0;
}

bool RecordFile::Delete(const std::filesystem::path& path) { return DeleteAt(path.native()); }

bool RecordFile::DeleteAt(const std::string& path) {
  bool removedAll = true;
  // The backup has to go too, or ReadValidJson would bring the deleted record back from it. A file
  // already gone counts as deleted, and one failure does not stop the others.
  for (const std::string* file : {&path, &WithSuffix(path, ".bak", buffers.backup), &WithSuffix(path, ".tmp", buffers.temporary)}) {
    if (FileCalls::Unlink(file->c_str()) != 0 && errno != ENOENT) {
      Log::Error("RecordFile: cannot delete " + *file + ": " + ErrnoText());
      removedAll = false;
    }
  }
  SyncDirectory(path);
  return removedAll;
}

void RecordFile::Load(const std::string& path, const Check& usable, Loaded& result) {
  for (int attempt = 0; attempt < kReadAttempts; ++attempt)
    if (ReadOnce(path, result)) break;
  if (result.state == State::Unreadable && result.why.empty()) result.why = "unknown error";
  if (result.state != State::Usable) return;
  if (!Accepts(usable, result.text)) {
    result.state = State::Unusable;
    result.why = IsJsonObject(result.text) ? "no field of the record" : "not a JSON object";
    // Only a Usable result carries text.
    result.text.clear();
  }
}

// Returns whether the answer is final, not whether the file is good: a missing file or a folder
// gives true, while false makes Load try again.
bool RecordFile::ReadOnce(const std::string& path, Loaded& result) {
  result.state = State::Missing;
  result.text.clear();
  result.why.clear();
  struct stat info {};
  if (FileCalls::Stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return true;  // missing is an answer, not a failure
    result.state = State::Unreadable;
    result.why = ErrnoText();
    return false;
  }
  if (S_ISDIR(info.st_mode)) {
    result.state = State::Unusable;  // readable, and certainly not a record
    result.why = "a folder";
    return true;
  }
  const int fd = FileCalls::Open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // The file can vanish between the stat and the open, which still counts as missing.
    result.state = errno == ENOENT ? State::Missing : State::Unreadable;
    result.why = ErrnoText();
    return result.state == State::Missing;
  }
  char buffer[4096];
  for (;;) {
    const ssize_t count = FileCalls::Read(fd, buffer, sizeof buffer);
    if (count == 0) break;
    if (count < 0) {
      if (errno == EINTR) continue;
      result.state = State::Unreadable;
      result.why = ErrnoText();
      result.text.clear();
      FileCalls::Close(fd);
      return false;
    }
    result.text.append(buffer, static_cast<std::size_t>(count));
  }
  FileCalls::Close(fd);
  result.state = State::Usable;  // read whole; Load judges what it holds
  return true;
}

// Syncs the content but not the folder entry, which is left to SyncDirectory. On failure a partial
// file may remain for the caller to remove.
bool RecordFile::WriteDurably(const std::string& path, std::string_view text, std::string& why) {
  const int fd = FileCalls::Open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    why = ErrnoText();
    return false;
  }
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t count = FileCalls::Write(fd, text.data() + written, text.size() - written);
    if (count < 0) {
      if (errno == EINTR) continue;
      why = ErrnoText();
      FileCalls::Close(fd);
      return false;
    }
    // A write may take less than asked: if 4096 of 10000 bytes go out, the next round sends 5904
    // from offset 4096.
    written += static_cast<std::size_t>(count);
  }
  if (FileCalls::Fsync(fd) != 0) {
    why = "fsync: " + ErrnoText();
    FileCalls::Close(fd);
    return false;
  }
  if (FileCalls::Close(fd) != 0) {
    why = "close: " + ErrnoText();
    return false;
  }
  return true;
}

bool RecordFile::IsJsonObject(std::string_view text) {
  // The records' own flat form is told without building a document.
  if (JsonText::IsPlainObject(text)) return true;
  // With exceptions turned off, malformed text yields a discarded value, which is not an object.
  nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
  return value.is_object();
}

void RecordFile::KeepBackupOf(const std::string& path, const std::string& text) {
  // A hard link shares the current file's already-synced data; the backup then appears in
  // one atomic rename, so no moment exists without a whole backup.
  const std::string& backup = WithSuffix(path, ".bak", buffers.backup);
  const std::string& staged = WithSuffix(backup, ".tmp", buffers.staged);
  // Linking fails when the target name exists, so a leftover must go first.
  Remove(staged);
  // Both names share one file until WriteAt renames over the main one, so the record must not be
  // rewritten in place. Where linking fails, the loaded text is written out instead.
  if (FileCalls::Link(path.c_str(), staged.c_str()) != 0) {
    std::string why;
    if (!WriteDurably(staged, text, why)) {
      Log::Warning("RecordFile: cannot back up " + path + ": " + why);
      Remove(staged);
      return;
    }
  }
  if (FileCalls::Rename(staged.c_str(), backup.c_str()) != 0) {
    Log::Warning("RecordFile: cannot back up " + path + ": " + ErrnoText());
    Remove(staged);
    return;
  }
  // The backup must be on disk before the file it backs up is replaced.
  SyncDirectory(path);
}

std::optional<std::string> RecordFile::KeepAside(const std::string& path) {
  std::string aside;
  for (int n = 1;; ++n) {
    WithSuffix(path, ".unreadable-" + std::to_string(n), aside);
    struct stat info {};
    // A rename would silently replace an existing file, hence the search: with 1 and 2 taken, the
    // name ends in 3. lstat also counts a dangling link as taken.
    if (::lstat(aside.c_str(), &info) != 0) break;  // free (any other error shows in the rename)
  }
  if (FileCalls::Rename(path.c_str(), aside.c_str()) != 0) {
    Log::Error("RecordFile: cannot move " + path + " aside: " + ErrnoText());
    return std::nullopt;
  }
  SyncDirectory(path);
  return aside;
}

void RecordFile::SyncDirectory(const std::string& path) {
  // The parent as std::filesystem::path::parent_path names it, without building a path.
  std::string& directory = buffers.directory;
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) {
    directory.assign(".");
  } else {
    // Drops repeated slashes: "dir//a" gives "dir", and "/a" finds nothing before the slash and
    // gives "/".
    const std::size_t end = path.find_last_not_of('/', slash);
    directory.assign(path, 0, end == std::string::npos ? 1 : end + 1);
  }
  const int fd = FileCalls::Open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    Log::Warning("RecordFile: cannot open " + directory + " to sync it: " + ErrnoText());
    return;
  }
  if (FileCalls::Fsync(fd) != 0 && errno != EINVAL)  // some file systems cannot sync a directory
    Log::Warning("RecordFile: cannot sync " + directory + ": " + ErrnoText());
  FileCalls::Close(fd);
}

void RecordFile::Remove(const std::string& path) { FileCalls::Unlink(path.c_str()); }

}  // namespace engine
