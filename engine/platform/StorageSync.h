#pragma once
// Makes the data folder's writes durable where the file system alone does not. In the browser
// the folder lives in memory and is copied to IndexedDB by an explicit sync; on other
// platforms files are durable once synced.
//
// Syncs are paced: a save that starts less than kDurableGap (wall time) after the last
// durable one is written as always (atomically, with its backup) but not forced to disk, so
// a headless run that plays far faster than real time is not held up by the disk several
// hundred times a second. At normal speed saves are seconds apart and every one is durable.
// The next durable save, and the end of the process, first force the put-off writes to
// disk; what a power cut can cost is the saves of that gap, never the last durable one.
#include <chrono>

namespace engine {

class StorageSync {
 public:
  static constexpr std::chrono::milliseconds kDurableGap{500};

  // Called after every atomic save: copies the folder out to lasting storage, one copy at a
  // time (writes that come during a copy are taken by one more copy after it). It also ends
  // the save for pacing: the next sync starts a new one.
  static void AfterSave();
  // Asked by every fsync of a save, with its descriptor: whether to make the call. The first
  // one of a save decides for the whole save, so its syncs keep their order.
  static bool FsyncDue(int fd);
  // Asked before a commit that is not part of a save (a preferences transaction), with a
  // descriptor on its file system: whether the commit must reach the disk now. Inside a save
  // it follows the save's decision; alone it is paced like a save of its own. A put-off
  // commit reaches the disk with the next durable save or at exit.
  static bool CommitDue(int fd);
  // Forces put-off writes to disk now; true when there were any.
  static bool FlushPutOff();
};

}  // namespace engine
