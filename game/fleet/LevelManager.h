#pragma once
// The map's turret roster, merge state and income values.
#include "game/core/MonoSingleton.h"

namespace game {

class LevelManager : public MonoSingleton<LevelManager> {
 public:
  // The map's base income per second, without tap doubling or skill multipliers.
  float DefaultIncomeRate = 0;
};

}  // namespace game
