#include "engine/platform/Preferences.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/SaveGuard.h"
#include "engine/platform/StorageSync.h"

namespace engine {

sqlite3* Preferences::_db = nullptr;
std::filesystem::path Preferences::_file;
Preferences::Statements Preferences::_statements;
int Preferences::_folderFd = -1;
bool Preferences::_fullSync = true;

namespace {

constexpr std::string_view kInt = "int";
constexpr std::string_view kFloat = "float";
constexpr std::string_view kString = "string";

// sqlite binds a null pointer as SQL NULL, so an empty view must still point somewhere.
// Bound without a copy: every statement is stepped and its bindings cleared (ResetOnExit)
// before the caller's text goes away.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  sqlite3_bind_text(statement, index, text.data() ? text.data() : "", static_cast<int>(text.size()),
                    SQLITE_STATIC);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string(text, sqlite3_column_bytes(statement, column)) : std::string();
}

// Leaves a statement ready for its next use whatever path the caller takes.
struct ResetOnExit {
  sqlite3_stmt* statement;
  ~ResetOnExit() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
};

// A store that was read and is damaged. An error in reaching it (SQLITE_CANTOPEN for a
// permission, SQLITE_IOERR) says nothing of its content and is not in this list.
bool IsUnusableFile(int code) {
  code &= 0xff;
  return code == SQLITE_NOTADB || code == SQLITE_CORRUPT ||
         code == SQLITE_ERROR;  // SQLITE_ERROR here means a foreign schema
}

// True for a non-empty file that does not start like a SQLite database.
bool HasForeignHeader(const std::filesystem::path& file) {
  static constexpr char kHeader[] = "SQLite format 3";  // with its terminating zero: 16 bytes
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;  // missing or unreadable: sqlite reports it
  char start[sizeof kHeader] = {};
  in.read(start, sizeof start);
  return in.gcount() > 0 && std::memcmp(start, kHeader, sizeof kHeader) != 0;
}

std::string TimeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Runs a statement and returns its first text column (empty when none).
int QueryText(sqlite3* db, const char* sql, std::string& result) {
  sqlite3_stmt* statement = nullptr;
  int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (code != SQLITE_OK) return code;
  code = sqlite3_step(statement);
  if (code == SQLITE_ROW) {
    result = ColumnText(statement, 0);
    code = SQLITE_OK;
  } else if (code == SQLITE_DONE) {
    code = SQLITE_OK;
  }
  sqlite3_finalize(statement);
  return code;
}

}  // namespace

std::filesystem::path Preferences::DefaultFile() { return DataFolder::Path() / "preferences.sqlite"; }

bool Preferences::Open(const std::filesystem::path& dbFile) {
  Close();
  std::string why = "no SQLite header";
  struct stat info {};
  const bool exists = ::stat(dbFile.c_str(), &info) == 0;
  if (!exists && errno != ENOENT) return OpenInMemoryInstead(dbFile, std::strerror(errno), true);
  // Checked before sqlite sees the file: sqlite deletes a journal it cannot match, and the
  // journal of a damaged store is worth keeping with it. sqlite would take a 0-byte file
  // (what a torn copy or a full disk leaves) for a new store and say nothing.
  OpenResult result = OpenResult::Unusable;
  if (exists && IsEmptyStore(dbFile))
    why = "the file is empty (0 bytes)";
  else if (!HasForeignHeader(dbFile))
    result = TryOpen(dbFile.string(), true, why);
  if (result == OpenResult::Unusable && exists) {
    std::string aside = MoveAside(dbFile);
    Log::Error("Preferences: " + dbFile.string() + " is not a usable store (" + why + "); kept as " + aside);
    if (RestoreBackup(dbFile)) {
      Log::Warning("Preferences: restored from the backup " + BackupFile(dbFile).string() +
                   " (the values of the last run may be older)");
    } else {
      Log::Error("Preferences: no usable backup; starting a fresh store");
    }
    result = TryOpen(dbFile.string(), true, why);
  }
  if (result == OpenResult::Ok) {
    _file = dbFile;
    _fullSync = true;
    // Commits are paced only under WAL, where a NORMAL commit cannot tear the store.
    std::string mode;
    const std::filesystem::path folder = dbFile.has_parent_path() ? dbFile.parent_path() : ".";
    if (QueryText(_db, "PRAGMA journal_mode", mode) == SQLITE_OK && mode == "wal")
      _folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);  // -1: every commit stays FULL
    KeepBackup(dbFile);
    return true;
  }
  // A store that exists but cannot be opened is not known to be damaged: leave it be.
  return OpenInMemoryInstead(dbFile, why, exists);
}

bool Preferences::OpenInMemoryInstead(const std::filesystem::path& dbFile, const std::string& why, bool exists) {
  if (exists)
    SaveGuard::Suspend("Preferences: cannot open " + dbFile.string() + " (" + why + ")");
  else
    Log::Error("Preferences: cannot open " + dbFile.string() + " (" + why +
               "); preferences are kept in memory for this run only");
  std::string ignored;
  TryOpen(":memory:", false, ignored);
  return false;
}

std::filesystem::path Preferences::BackupFile(const std::filesystem::path& dbFile) {
  return dbFile.string() + ".bak";
}

bool Preferences::IsEmptyStore(const std::filesystem::path& dbFile) {
  std::error_code error;
  const auto size = std::filesystem::file_size(dbFile, error);
  if (error || size != 0) return false;
  // In WAL mode a store's first pages may live in its -wal file until a checkpoint.
  const auto walSize = std::filesystem::file_size(dbFile.string() + "-wal", error);
  return error || walSize == 0;
}

// Copies the whole database from one connection to another with sqlite's online backup.
static int CopyDatabase(sqlite3* from, sqlite3* to) {
  sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
  if (!backup) return sqlite3_errcode(to);
  sqlite3_backup_step(backup, -1);
  return sqlite3_backup_finish(backup);
}

void Preferences::KeepBackup(const std::filesystem::path& dbFile) {
  // A store without a row is no better than none: never let it replace a good backup.
  std::string rows;
  if (QueryText(_db, "SELECT count(*) FROM preferences", rows) != SQLITE_OK || rows == "0" || rows.empty()) return;
  const std::filesystem::path backup = BackupFile(dbFile);
  const std::string staged = backup.string() + ".tmp";
  std::error_code error;
  std::filesystem::remove(staged, error);
  sqlite3* copy = nullptr;
  int code = sqlite3_open_v2(staged.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code == SQLITE_OK) code = sqlite3_exec(copy, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  if (code == SQLITE_OK) code = CopyDatabase(_db, copy);
  sqlite3_close_v2(copy);
  if (code == SQLITE_OK) std::filesystem::rename(staged, backup, error);
  if (code != SQLITE_OK || error) {
    Log::Warning("Preferences: cannot back up the store to " + backup.string() + ": " +
                 (error ? error.message() : std::string(sqlite3_errstr(code))));
    std::filesystem::remove(staged, error);
  }
}

bool Preferences::RestoreBackup(const std::filesystem::path& dbFile) {
  const std::filesystem::path backup = BackupFile(dbFile);
  std::error_code error;
  if (!std::filesystem::exists(backup, error) || HasForeignHeader(backup)) return false;
  sqlite3* from = nullptr;
  sqlite3* to = nullptr;
  std::string check;
  int code = sqlite3_open_v2(backup.c_str(), &from, SQLITE_OPEN_READONLY, nullptr);
  if (code == SQLITE_OK) code = QueryText(from, "PRAGMA quick_check", check);
  if (code == SQLITE_OK && check == "ok")
    code = sqlite3_open_v2(dbFile.c_str(), &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code == SQLITE_OK && check == "ok") code = CopyDatabase(from, to);
  sqlite3_close_v2(from);
  sqlite3_close_v2(to);
  if (code == SQLITE_OK && check == "ok") return true;
  Log::Error("Preferences: the backup " + backup.string() + " is not usable either (" +
             (check.empty() || check == "ok" ? std::string(sqlite3_errstr(code)) : check.substr(0, 80)) + ")");
  std::filesystem::remove(dbFile, error);  // whatever the failed copy left
  return false;
}

void Preferences::Close() {
  for (sqlite3_stmt** statement : {&_statements.select, &_statements.upsert, &_statements.remove,
                                   &_statements.removeAll}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  if (_db) sqlite3_close_v2(_db);
  _db = nullptr;
  _file.clear();
  if (_folderFd >= 0) ::close(_folderFd);
  _folderFd = -1;
}

Preferences::OpenResult Preferences::TryOpen(const std::string& target, bool isFile, std::string& why) {
  sqlite3* db = nullptr;
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | (isFile ? 0 : SQLITE_OPEN_MEMORY);
  int code = sqlite3_open_v2(target.c_str(), &db, flags, nullptr);
  Statements statements;
  auto fail = [&](int failedCode) {
    why = db ? sqlite3_errmsg(db) : sqlite3_errstr(failedCode);
    for (sqlite3_stmt* statement : {statements.select, statements.upsert, statements.remove,
                                    statements.removeAll})
      sqlite3_finalize(statement);
    sqlite3_close_v2(db);
    return IsUnusableFile(failedCode) ? OpenResult::Unusable : OpenResult::Failed;
  };
  if (code != SQLITE_OK) return fail(code);
  sqlite3_busy_timeout(db, 250);

  if (isFile) {
    std::string mode;
    if ((code = QueryText(db, "PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return fail(code);
    if (mode != "wal") Log::Warning("Preferences: WAL mode unavailable for " + target + ", using " + mode);
    // FULL makes each committed setter survive a power cut, not only an app crash.
    if ((code = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr)) != SQLITE_OK)
      return fail(code);
    std::string check;
    if ((code = QueryText(db, "PRAGMA quick_check", check)) != SQLITE_OK) return fail(code);
    if (check != "ok") {
      sqlite3_close_v2(db);
      // The report spans many lines; the first ones say enough for the log line.
      for (char& c : check)
        if (c == '\n') c = ' ';
      why = "integrity check: " + check.substr(0, 160);
      return OpenResult::Unusable;
    }
  }
  code = sqlite3_exec(db,
                      "CREATE TABLE IF NOT EXISTS preferences ("
                      "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID",
                      nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) return fail(code);

  // Preparing every statement up front also proves the table has the expected columns.
  const std::pair<sqlite3_stmt**, const char*> sql[] = {
      {&statements.select, "SELECT type, value FROM preferences WHERE key = ?1"},
      {&statements.upsert, "INSERT OR REPLACE INTO preferences (key, type, value) VALUES (?1, ?2, ?3)"},
      {&statements.remove, "DELETE FROM preferences WHERE key = ?1"},
      {&statements.removeAll, "DELETE FROM preferences"},
  };
  for (const auto& [statement, text] : sql)
    if ((code = sqlite3_prepare_v3(db, text, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr)) !=
        SQLITE_OK)
      return fail(code);

  _db = db;
  _statements = statements;
  return OpenResult::Ok;
}

bool Preferences::EnsureOpen() {
  if (_db) return true;
  std::string why;
  if (TryOpen(":memory:", false, why) == OpenResult::Ok) return true;
  Log::Error("Preferences: cannot create an in-memory store: " + why);
  return false;
}

std::string Preferences::MoveAside(const std::filesystem::path& dbFile) {
  std::error_code error;
  const std::string base = dbFile.string() + ".corrupt-" + TimeStamp();
  std::string aside = base;
  for (int n = 2; std::filesystem::exists(aside, error); ++n) aside = base + "-" + std::to_string(n);
  std::filesystem::rename(dbFile, aside, error);
  if (error) {
    Log::Error("Preferences: cannot move " + dbFile.string() + " aside: " + error.message());
    return "(not moved)";
  }
  // The journal files belong to the old database; left behind, sqlite would replay them into the new one.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    std::filesystem::path companion = dbFile.string() + suffix;
    if (std::filesystem::exists(companion, error)) std::filesystem::rename(companion, aside + suffix, error);
  }
  return aside;
}

sqlite3_stmt* Preferences::Begin(sqlite3_stmt* Statements::*which, std::string_view key) {
  if (!EnsureOpen()) return nullptr;
  // While saving is suspended the file keeps what it held; changes stay out of it.
  if (which != &Statements::select && !_file.empty() && SaveGuard::IsSuspended()) return nullptr;
  if (which != &Statements::select) PaceCommit();
  sqlite3_stmt* statement = _statements.*which;
  BindText(statement, 1, key);
  return statement;
}

void Preferences::PaceCommit() {
  if (_file.empty() || _folderFd < 0) return;
  const bool full = StorageSync::CommitDue(_folderFd);
  if (full == _fullSync) return;
  // Only the durability of the commit changes: under WAL a NORMAL commit is as atomic as a FULL one.
  if (sqlite3_exec(_db, full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL", nullptr, nullptr,
                   nullptr) == SQLITE_OK)
    _fullSync = full;
}

bool Preferences::Finish(sqlite3_stmt* statement, std::string_view what, std::string_view key) {
  if (!statement) return false;
  ResetOnExit reset{statement};
  int code = sqlite3_step(statement);
  if (code == SQLITE_DONE) return true;
  Log::Error("Preferences: " + std::string(what) + " '" + std::string(key) +
             "' failed: " + sqlite3_errmsg(_db));
  return false;
}

bool Preferences::FindRow(std::string_view key, std::string& type) {
  sqlite3_stmt* statement = Begin(&Statements::select, key);
  if (!statement) return false;
  int code = sqlite3_step(statement);
  if (code == SQLITE_ROW) {
    type = ColumnText(statement, 0);
    return true;
  }
  if (code != SQLITE_DONE)
    Log::Error("Preferences: reading '" + std::string(key) + "' failed: " + sqlite3_errmsg(_db));
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return false;
}

void Preferences::WarnCorrupt(std::string_view key, std::string_view expected) {
  Log::Warning("Preferences: corrupt " + std::string(expected) + " value stored for '" + std::string(key) +
               "'; using the default");
}

bool Preferences::HasKey(std::string_view key) {
  std::string type;
  if (!FindRow(key, type)) return false;
  ResetOnExit reset{_statements.select};
  return true;
}

int Preferences::GetInt(std::string_view key, int defaultValue) {
  std::string type;
  if (!FindRow(key, type)) return defaultValue;
  ResetOnExit reset{_statements.select};
  if (type != kInt) {
    if (type != kFloat && type != kString) WarnCorrupt(key, kInt);
    return defaultValue;
  }
  sqlite3_int64 value = sqlite3_column_int64(_statements.select, 1);
  if (sqlite3_column_type(_statements.select, 1) != SQLITE_INTEGER || value < INT_MIN || value > INT_MAX) {
    WarnCorrupt(key, kInt);
    return defaultValue;
  }
  return static_cast<int>(value);
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
  std::string type;
  if (!FindRow(key, type)) return defaultValue;
  ResetOnExit reset{_statements.select};
  if (type != kFloat) {
    if (type != kInt && type != kString) WarnCorrupt(key, kFloat);
    return defaultValue;
  }
  int column = sqlite3_column_type(_statements.select, 1);
  double value = sqlite3_column_double(_statements.select, 1);
  // Infinity is a legal stored float; a finite value beyond float range is not.
  bool fits = std::isinf(value) || std::fabs(value) <= FLT_MAX;
  if ((column != SQLITE_FLOAT && column != SQLITE_INTEGER) || !fits) {
    WarnCorrupt(key, kFloat);
    return defaultValue;
  }
  return static_cast<float>(value);
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
  std::string type;
  if (!FindRow(key, type)) return std::string(defaultValue);
  ResetOnExit reset{_statements.select};
  if (type != kString) {
    if (type != kInt && type != kFloat) WarnCorrupt(key, kString);
    return std::string(defaultValue);
  }
  if (sqlite3_column_type(_statements.select, 1) != SQLITE_TEXT) {
    WarnCorrupt(key, kString);
    return std::string(defaultValue);
  }
  return ColumnText(_statements.select, 1);
}

bool Preferences::SetInt(std::string_view key, int value) {
  sqlite3_stmt* statement = Begin(&Statements::upsert, key);
  if (!statement) return false;
  BindText(statement, 2, kInt);
  sqlite3_bind_int(statement, 3, value);
  return Finish(statement, "writing", key);
}

bool Preferences::SetFloat(std::string_view key, float value) {
  // sqlite stores NaN as NULL, which would read back as a corrupt row.
  if (std::isnan(value)) {
    Log::Warning("Preferences: refusing to store NaN for '" + std::string(key) + "'");
    return false;
  }
  sqlite3_stmt* statement = Begin(&Statements::upsert, key);
  if (!statement) return false;
  BindText(statement, 2, kFloat);
  sqlite3_bind_double(statement, 3, static_cast<double>(value));  // exact: every float is a double
  return Finish(statement, "writing", key);
}

bool Preferences::SetString(std::string_view key, std::string_view value) {
  sqlite3_stmt* statement = Begin(&Statements::upsert, key);
  if (!statement) return false;
  BindText(statement, 2, kString);
  BindText(statement, 3, value);
  return Finish(statement, "writing", key);
}

bool Preferences::DeleteKey(std::string_view key) {
  return Finish(Begin(&Statements::remove, key), "deleting", key);
}

bool Preferences::DeleteAll() {
  if (!EnsureOpen()) return false;
  PaceCommit();
  return Finish(_statements.removeAll, "deleting", "every key");
}

}  // namespace engine
