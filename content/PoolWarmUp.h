#pragma once
// Fills the map's break-display pools and the bullet pool at map start to what the map's turrets
// keep busy, so a dry pool never builds copies in the middle of play. A pool that still runs dry
// (turrets bought later, a rarer burst) grows by itself as before.
#include "engine/scene/Component.h"

namespace content {

class PoolWarmUp : public engine::Component {
 public:
  // Measured at the busiest play (every shooting skill on, the player tapping): what each
  // turret keeps out of its pool at the peak, with a little to spare.
  static constexpr int kBulletsPerTurret = 24;
  static constexpr int kShredderBurstsPerTurret = 10;
  static constexpr int kCoinsPerTurret = 7;

  void Start() override;
};

}  // namespace content
