#pragma once
// The `turretScreen` section of `state`: whether the screen is shown, and each card's level,
// whether it is reached and the route requirement it shows.
#include <nlohmann/json.hpp>

namespace app {

class TurretScreenState {
 public:
  static nlohmann::ordered_json Build();
};

}  // namespace app
