#pragma once
// The tap controller's public flags that turrets, bullets and the income step read: route
// speed, slow mode and the four skill switches. (Taps, auto-click and skills come with the
// tap controller itself; until then these stay at their start values unless set.)
#include "game/core/MonoSingleton.h"

namespace game {

class GodController : public MonoSingleton<GodController> {
 public:
  GodController();

  float FollowSpeed = 2;                  // route speed: 4 while tapping, 2 when slow
  bool IsDoubleShootBoostActive = false;  // a second volley 0.1 s after each shot
  bool IsSlowed = true;                   // false while the player taps
  float FireRateMultiplier = 1;           // divisor of the shooting interval
  bool IsFireRateUpgradeOn = false;       // turrets keep their interval when the speed mode changes
  bool IsBulletsUnstoppable = false;      // bullets pass through and break every brick they touch
};

}  // namespace game
