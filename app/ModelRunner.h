#pragma once
// `--model` and `--report`: the economy model's run and the designers' table, on stdout.
// Neither opens a window or a data folder; `--model --calibrate` plays the full game in a
// fresh temporary folder to measure the model's rates and prints both runs side by side.
#include <iosfwd>

#include "app/LaunchOptions.h"

namespace app {

class ModelRunner {
 public:
  // The process exit code: 0, or 2 when the remote configuration cannot be read.
  static int Run(const LaunchOptions& options, std::ostream& out);
};

}  // namespace app
