#include "engine/platform/StorageSync.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// Module.tiStorage.synced counts finished copies, for the page and its tests.
EM_JS(void, ti_sync_storage, (), {
  const s = Module.tiStorage = Module.tiStorage || {busy : false, again : false, synced : 0};
  const run = function() {
    s.busy = true;
    s.again = false;
    FS.syncfs(false, function(error) {
      if (error) console.error('Saving to IndexedDB failed: ' + error);
      else s.synced++;
      s.busy = false;
      if (s.again) run();
    });
  };
  if (s.busy) s.again = true;
  else run();
});
#endif

namespace engine {
namespace {
using Clock = std::chrono::steady_clock;

struct Pacing {
  bool decided = false;  // the save under way has decided whether it is durable
  bool durable = true;
  bool haveDurable = false;
  Clock::time_point lastDurable;
  int putOff = -1;  // a descriptor on the file system holding put-off writes, or -1

  bool Flush() {
    if (putOff < 0) return false;
#ifndef __EMSCRIPTEN__
    ::syncfs(putOff);
#endif
    ::close(putOff);
    putOff = -1;
    return true;
  }

  // Whether a write starting now must be durable; a durable one first forces what was put off.
  bool Decide() {
    const Clock::time_point now = Clock::now();
    const bool due = !haveDurable || now - lastDurable >= StorageSync::kDurableGap;
    if (due) {
      haveDurable = true;
      lastDurable = now;
      Flush();  // the writes put off before go to disk before this one
    }
    return due;
  }

  void KeepPutOff(int fd) {
    if (putOff < 0) putOff = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  }
};

// Never destroyed, so a save from a late destructor still finds it; a normal exit flushes.
Pacing& State() {
  static Pacing* pacing = [] {
    std::atexit([] { State().Flush(); });
    return new Pacing;
  }();
  return *pacing;
}
}  // namespace

void StorageSync::AfterSave() {
  State().decided = false;
#ifdef __EMSCRIPTEN__
  ti_sync_storage();
#endif
}

bool StorageSync::FsyncDue(int fd) {
#ifdef __EMSCRIPTEN__
  (void)fd;
  return true;  // the folder is in memory: the copy to IndexedDB is what makes it last
#else
  Pacing& p = State();
  if (!p.decided) {
    p.durable = p.Decide();
    p.decided = true;
  }
  if (!p.durable) p.KeepPutOff(fd);
  return p.durable;
#endif
}

bool StorageSync::CommitDue(int fd) {
#ifdef __EMSCRIPTEN__
  (void)fd;
  return true;
#else
  Pacing& p = State();
  const bool durable = p.decided ? p.durable : p.Decide();
  if (!durable) p.KeepPutOff(fd);
  return durable;
#endif
}

bool StorageSync::FlushPutOff() { return State().Flush(); }

}  // namespace engine
