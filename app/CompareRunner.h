#pragma once
// Plays the same seed once per bot policy, each from a fresh start in a folder of its own, and
// writes the runs side by side to the curve and plot files.
#include "app/LaunchOptions.h"

namespace app {

class CompareRunner {
 public:
  // The process exit code: 0, or 2 when a file could not be written or a folder made.
  static int Run(const LaunchOptions& options);
};

}  // namespace app
