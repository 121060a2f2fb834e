#pragma once
// The engine's durable key-value store: one typed row per key in SQLite (WAL mode).
// Every setter commits at once, so a crash loses nothing that was set. A commit is forced to
// disk (synchronous=FULL) unless the save pacing puts it off (StorageSync); a put-off commit
// is still atomic (NORMAL under WAL) and reaches the disk with the next durable save or at exit.
// One store per process. Until Open is called (and after Close) it is an in-memory
// store, which is what unit tests use; values set there are not carried into an opened file.
#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Preferences {
 public:
  // Opens (or creates) the store file and copies it to "<name>.bak" when it holds rows.
  // A file that is not a usable database (damaged, foreign, 0 bytes) is logged, renamed to
  // "<name>.corrupt-<timestamp>" and replaced by its backup, else by a fresh store. A file
  // that exists but cannot be opened (permissions, I/O) is left alone and saving is
  // suspended for the run. Returns false when no file store could be opened; the store
  // then lives in memory.
  static bool Open(const std::filesystem::path& dbFile);
  static void Close();
  // DataFolder::Path() / "preferences.sqlite".
  static std::filesystem::path DefaultFile();

  static bool HasKey(std::string_view key);
  // A key stored with another type reads as the default.
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");

  // False when the store refused the value (logged); never throws.
  static bool SetInt(std::string_view key, int value);
  static bool SetFloat(std::string_view key, float value);
  static bool SetString(std::string_view key, std::string_view value);
  static bool DeleteKey(std::string_view key);
  static bool DeleteAll();

 private:
  enum class OpenResult { Ok, Unusable, Failed };
  struct Statements {
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
  };

  static OpenResult TryOpen(const std::string& target, bool isFile, std::string& why);
  static bool EnsureOpen();
  static std::string MoveAside(const std::filesystem::path& dbFile);
  static bool OpenInMemoryInstead(const std::filesystem::path& dbFile, const std::string& why, bool exists);
  static std::filesystem::path BackupFile(const std::filesystem::path& dbFile);
  static bool IsEmptyStore(const std::filesystem::path& dbFile);
  static void KeepBackup(const std::filesystem::path& dbFile);
  static bool RestoreBackup(const std::filesystem::path& dbFile);
  // Binds the key to the statement's first parameter; null when the store is unavailable.
  static sqlite3_stmt* Begin(sqlite3_stmt* Statements::*which, std::string_view key);
  // Steps a write statement to the end; logs and returns false on failure.
  static bool Finish(sqlite3_stmt* statement, std::string_view what, std::string_view key);
  // Positions the select on the key's row; false when the key has no row.
  static bool FindRow(std::string_view key, std::string& type);
  static void WarnCorrupt(std::string_view key, std::string_view expected);
  // Sets the sync level of the next commit to what the save pacing asks for.
  static void PaceCommit();

  static sqlite3* _db;
  static std::filesystem::path _file;  // empty while the store lives in memory
  static Statements _statements;
  static int _folderFd;        // the store's folder, for the pacing; -1 while in memory
  static bool _fullSync;       // the connection's synchronous level is FULL
};

}  // namespace engine
