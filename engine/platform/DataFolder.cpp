/*
 * Works out the data folder on first use, keeps it in static state and creates it on disk while
 * the created flag is still unset. FilePath goes through Path, so merely naming a file also
 * creates the folder. A failed creation is logged and not returned: callers still get the path,
 * and the next Path call tries again.
 */
#include "engine/platform/DataFolder.h"

#include <cstdlib>
#include <system_error>

#include "engine/platform/Log.h"

namespace engine {

std::filesystem::path DataFolder::_path;
bool DataFolder::_created = false;
uint64_t DataFolder::_generation = 1;

std::filesystem::path DataFolder::Path() {
  if (_path.empty()) _path = DefaultPath();
  if (!_created) EnsureExists(_path);
  return _path;
}

void DataFolder::SetPath(const std::filesystem::path& path) {
  _path = path;
  _created = false;
  // Counts up even when the same path is set again, while the default filled in by Path leaves the
  // number as it was.
  ++_generation;
  if (!_path.empty()) EnsureExists(_path);
}

std::string DataFolder::FilePath(std::string_view fileName) {
  std::string text = Path().string();
  text += Separator();
  text += fileName;
  return text;
}

std::filesystem::path DataFolder::DefaultPath() {
  // The XDG base directory rules honour only absolute paths; a relative one is ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
    return std::filesystem::path(xdg) / "tower-idle";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "tower-idle";
  Log::Warning("DataFolder: neither XDG_DATA_HOME nor HOME is set; using ./tower-idle");
  return std::filesystem::path("tower-idle");
}

void DataFolder::EnsureExists(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  if (error || !std::filesystem::is_directory(path, error)) {
    Log::Error("DataFolder: cannot create " + path.string() + ": " +
               (error ? error.message() : std::string("not a directory")));
    _created = false;  // try again on the next use
    return;
  }
  _created = true;
}

}  // namespace engine
