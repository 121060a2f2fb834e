#pragma once
// The file-system calls the save path makes, behind one seam: tests fail any one of them
// with an errno, or stop the process at any one, to prove what the files look like after.
// Each call behaves as its POSIX namesake (a result of -1 with errno set on failure).
#include <sys/stat.h>
#include <sys/types.h>

#include <functional>

namespace engine {

class FileCalls {
 public:
  enum class Op { Stat, Open, Read, Write, Fsync, Close, Rename, Link, Unlink };
  // Asked before every call with the operation and the path it concerns (the file a
  // descriptor was opened on for Read, Write, Fsync and Close). A result above 0 fails
  // the call with that errno instead of making it; 0 makes the call.
  using Hook = std::function<int(Op op, const char* path)>;

  // Replaces the hook (an empty one removes it); returns the previous hook.
  static Hook SetHook(Hook hook);

  static int Stat(const char* path, struct stat* out);
  static int Open(const char* path, int flags, mode_t mode = 0);
  static ssize_t Read(int fd, void* buffer, size_t size);
  static ssize_t Write(int fd, const void* buffer, size_t size);
  static int Fsync(int fd);
  static int Close(int fd);
  static int Rename(const char* from, const char* to);
  static int Link(const char* from, const char* to);
  static int Unlink(const char* path);

  static const char* Name(Op op);
};

// Installs a hook for its lifetime, then puts the previous one back.
class ScopedFileHook {
 public:
  explicit ScopedFileHook(FileCalls::Hook hook) : _previous(FileCalls::SetHook(std::move(hook))) {}
  ~ScopedFileHook() { FileCalls::SetHook(std::move(_previous)); }
  ScopedFileHook(const ScopedFileHook&) = delete;
  ScopedFileHook& operator=(const ScopedFileHook&) = delete;

 private:
  FileCalls::Hook _previous;
};

}  // namespace engine
