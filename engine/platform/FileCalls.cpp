/*
 * Puts an optional hook in front of the POSIX file calls; the hook can refuse a call with an errno
 * before the system sees it. With a hook installed, Open records the path behind each descriptor
 * so that later calls on that descriptor can name it, and Close forgets it. The hook and the path
 * map are process-wide and have no lock of their own.
 */
#include "engine/platform/FileCalls.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <string>

#include "engine/platform/StorageSync.h"

namespace engine {
namespace {

FileCalls::Hook& CurrentHook() {
  static FileCalls::Hook hook;
  return hook;
}

// Descriptor -> path, kept only while a hook is installed, so the hook can name the file.
std::map<int, std::string>& OpenPaths() {
  static std::map<int, std::string> paths;
  return paths;
}

// A descriptor opened while no hook was installed has no entry and gives an empty text. The
// pointer belongs to the map entry, so it must not be kept past that entry's removal.
const char* PathOf(int fd) {
  auto found = OpenPaths().find(fd);
  return found == OpenPaths().end() ? "" : found->second.c_str();
}

// True when the hook refused the call (errno set).
bool Refused(FileCalls::Op op, const char* path) {
  const FileCalls::Hook& hook = CurrentHook();
  if (!hook) return false;
  const int error = hook(op, path);
  if (error <= 0) return false;
  errno = error;
  return true;
}

}  // namespace

FileCalls::Hook FileCalls::SetHook(Hook hook) {
  Hook previous = std::move(CurrentHook());
  CurrentHook() = std::move(hook);
  // Without a hook, Open records nothing, so entries left here would name the wrong file once the
  // system reuses a descriptor number.
  if (!CurrentHook()) OpenPaths().clear();
  return previous;
}

int FileCalls::Stat(const char* path, struct stat* out) {
  if (Refused(Op::Stat, path)) return -1;
  return ::stat(path, out);
}

int FileCalls::Open(const char* path, int flags, mode_t mode) {
  if (Refused(Op::Open, path)) return -1;
  const int fd = ::open(path, flags, mode);
  if (fd >= 0 && CurrentHook()) OpenPaths()[fd] = path;
  return fd;
}

ssize_t FileCalls::Read(int fd, void* buffer, size_t size) {
  if (Refused(Op::Read, PathOf(fd))) return -1;
  return ::read(fd, buffer, size);
}

ssize_t FileCalls::Write(int fd, const void* buffer, size_t size) {
  if (Refused(Op::Write, PathOf(fd))) return -1;
  return ::write(fd, buffer, size);
}

int FileCalls::Fsync(int fd) {
  // The hook is asked before the pacing check, so it sees, and can fail, even an fsync that would
  // be skipped.
  if (Refused(Op::Fsync, PathOf(fd))) return -1;
  if (!StorageSync::FsyncDue(fd)) return 0;  // paced: forced to disk with a later save
  return ::fsync(fd);
}

int FileCalls::Close(int fd) {
  // Asked before the erase below, while the path can still be found.
  const bool refused = Refused(Op::Close, PathOf(fd));
  OpenPaths().erase(fd);
  // The descriptor is released either way, as a failed close(2) does.
  const int result = ::close(fd);
  if (refused) return -1;
  return result;
}

int FileCalls::Rename(const char* from, const char* to) {
  // The hook is given the destination, not the source; Link does the same.
  if (Refused(Op::Rename, to)) return -1;
  return ::rename(from, to);
}

int FileCalls::Link(const char* from, const char* to) {
  if (Refused(Op::Link, to)) return -1;
  return ::link(from, to);
}

int FileCalls::Unlink(const char* path) {
  if (Refused(Op::Unlink, path)) return -1;
  return ::unlink(path);
}

const char* FileCalls::Name(Op op) {
  switch (op) {
    case Op::Stat: return "stat";
    case Op::Open: return "open";
    case Op::Read: return "read";
    case Op::Write: return "write";
    case Op::Fsync: return "fsync";
    case Op::Close: return "close";
    case Op::Rename: return "rename";
    case Op::Link: return "link";
    case Op::Unlink: return "unlink";
  }
  return "?";
}

}  // namespace engine
