#pragma once
// The tower's colour schemes, used in order and then from the start again: bright pairs whose
// shades stay lively from the darkest brick to the lightest.
#include <vector>

#include "game/tower/TowerController.h"

namespace content {

class TowerColorSchemes {
 public:
  static std::vector<game::TowerController::TowerColors> All();
};

}  // namespace content
