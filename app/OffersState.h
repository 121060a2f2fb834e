#pragma once
// The "offers" section of the automation's state: the game seconds left to each scheduled
// first appearance of the map (null once it fired, or when it is off or no map is played),
// whether the free upgrade offer is on, and whether the store review was asked for.
#include <nlohmann/json.hpp>

namespace app {

class OffersState {
 public:
  static nlohmann::ordered_json Build();
};

}  // namespace app
