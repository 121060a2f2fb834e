#pragma once
#include <cstdint>
// The app's persistent-data folder: where record files and the preference store live.
// Defaults to $XDG_DATA_HOME/tower-idle (else ~/.local/share/tower-idle); `--data-dir` overrides it.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class DataFolder {
 public:
  // The folder, created on first use.
  static std::filesystem::path Path();
  // Chooses another folder (created if missing); an empty path returns to the default,
  // created on its first use.
  static void SetPath(const std::filesystem::path& path);
  static char Separator() { return '/'; }
  // Path + separator + file name, as text (the form record files are named by).
  static std::string FilePath(std::string_view fileName);
  // Changes whenever SetPath chooses another folder, so callers can cache derived paths.
  static uint64_t Generation() { return _generation; }

 private:
  static std::filesystem::path DefaultPath();
  static void EnsureExists(const std::filesystem::path& path);

  static std::filesystem::path _path;
  static bool _created;
  static uint64_t _generation;
};

}  // namespace engine
