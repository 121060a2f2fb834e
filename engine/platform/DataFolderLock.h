#pragma once
// One game process per data folder: two on one folder would overwrite each other's saves,
// clash on temporary names and repeat event numbers. The lock is an advisory lock on
// "<folder>/.lock", which holds the holder's process id; the system drops it when the
// process ends, however it ends, so a crash leaves no stale lock behind.
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class DataFolderLock {
 public:
  // The folder's lock, or nothing with why saying who holds it (or what failed).
  static std::unique_ptr<DataFolderLock> Acquire(const std::filesystem::path& folder, std::string& why);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

 private:
  explicit DataFolderLock(int fd) : _fd(fd) {}
  int _fd;
};

}  // namespace engine
