#pragma once
// Local stand-in for the attribution SDK: milestone events by their token.
#include <string>

namespace game {

class AttributionSdk {
 public:
  static void TrackEvent(const std::string& eventToken);
};

}  // namespace game
