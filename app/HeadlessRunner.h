#pragma once
// Runs the game without a window: a script, a timed run, or both, then the quit path.
#include "app/LaunchOptions.h"

namespace app {

class HeadlessRunner {
 public:
  // The process exit code: 0, or 1 when a script command failed.
  static int Run(const LaunchOptions& options);
  // Set by SIGINT/SIGTERM: the run stops at the next frame and quits through the save path.
  static void RequestStop();
  static bool StopRequested();
};

}  // namespace app
