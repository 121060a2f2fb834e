#pragma once
// What the turrets read of the tap controller, which sits above them: the route speed and
// the skills that change shooting. The tap controller carries these values; a turret finds
// them by this type, so the turrets name nothing above their own floor.
namespace game {

struct TurretBoosts {
  virtual ~TurretBoosts() = default;

  float FollowSpeed = 2;                  // route speed: 4 while tapping, 2 when slow
  bool IsDoubleShootBoostActive = false;  // a second volley 0.1 s after each shot
  float FireRateMultiplier = 1;           // divisor of the shooting interval
  bool IsFireRateUpgradeOn = false;       // turrets keep their interval when the speed mode changes
  bool IsBulletsUnstoppable = false;      // bullets pass through and break every brick they touch
};

}  // namespace game
