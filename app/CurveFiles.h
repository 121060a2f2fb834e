#pragma once
// The curve (CSV) and plot (PNG) files a headless run writes at the paths given. Both are
// checked before the run, so hours of play do not end in a file that cannot be written.
#include <optional>
#include <string>
#include <vector>

#include "app/LaunchOptions.h"
#include "design/EconomyCurve.h"

namespace app {

class CurveFiles {
 public:
  static bool Wanted(const LaunchOptions& options) { return options.curve || options.plot; }
  // Nothing when each file asked for can be opened for writing; otherwise why not.
  static std::optional<std::string> Check(const LaunchOptions& options);
  // Writes the files asked for, the curves in the order given; nothing on success.
  static std::optional<std::string> Write(const LaunchOptions& options,
                                          const std::vector<const design::EconomyCurve*>& curves);
};

}  // namespace app
