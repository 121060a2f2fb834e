#pragma once
// Makes the data folder's writes durable where the file system alone does not. In the browser
// the folder lives in memory and is copied to IndexedDB by an explicit sync; on other
// platforms files are durable once written, and these calls do nothing.
namespace engine {

class StorageSync {
 public:
  // Called after every atomic save: copies the folder out to lasting storage, one copy at a
  // time (writes that come during a copy are taken by one more copy after it).
  static void AfterSave();
};

}  // namespace engine
