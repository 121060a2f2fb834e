/*
 * Tests a turret level against a remotely set start level, itself included.
 */
#include "game/fleet/ReachedBonusTurret.h"

#include "game/publisher/RemoteConfig.h"

namespace game {

bool ReachedBonusTurret(int level) {
  return level >= RemoteConfig::GetInstance().GetInt("Reached_Bonus_Turret_Offer_Start_Level", 2);
}

}  // namespace game
