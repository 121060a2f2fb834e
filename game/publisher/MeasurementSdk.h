#pragma once
// Local stand-in for the measurement SDK: start-up checks, collection switch,
// and events with an ordered list of typed parameters.
#include <string>
#include <vector>

#include "game/publisher/MeasurementParam.h"

namespace game {

class MeasurementSdk {
 public:
  static void CheckAndFixDependencies();
  static void EnableCollection();
  static bool CollectionEnabled();
  // Recorded with its parameters as [{"key", "value"}, ...] so their order survives.
  static void LogEvent(const std::string& name, const std::vector<MeasurementParam>& params);
};

}  // namespace game
