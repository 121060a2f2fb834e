#include "game/boosts/GodController.h"

namespace game {

GodController::GodController() {
  IsSlowed = true;
  FireRateMultiplier = 1;
}

}  // namespace game
