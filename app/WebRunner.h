#pragma once
// Runs the game in a browser page: the window run of WindowRunner, one frame per animation
// frame of the page (emscripten_set_main_loop), with the data folder kept in IndexedDB.
// The page being hidden (another tab, the phone's home button, closing) pauses the session,
// which saves, exactly as a window losing focus does; its coming back resumes it.
// Only in the browser build.
#include "app/LaunchOptions.h"
#include "app/WindowRunner.h"

namespace app {

class WebRunner {
 public:
  // Loads the saved data folder from IndexedDB, then starts the game; returns 0 at once (the
  // page drives the frames). Without WebGL 2 the page is told (Module.onStartFailed).
  static int Run(const LaunchOptions& options, WindowRunner::FrameCallback beforeFrame = {});
};

}  // namespace app
