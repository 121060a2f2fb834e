#include "engine/platform/StorageSync.h"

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

void StorageSync::AfterSave() {
#ifdef __EMSCRIPTEN__
  ti_sync_storage();
#endif
}

}  // namespace engine
