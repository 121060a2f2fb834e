#pragma once
// Whether a turret level that a merge reaches earns a bonus-turret offer: every level from
// the remote start level on ("Reached_Bonus_Turret_Offer_Start_Level", default 2). The offer
// scheduler asks the same question; until it exists the merge asks here.
namespace game {

bool ReachedBonusTurret(int level);

}  // namespace game
