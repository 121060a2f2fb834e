#pragma once
// What the spectator scene offers the tower: the watched player's floor templates, by rank.
// The spectator scene's manager implements it beside its component base; the tower finds it
// as a scene component, so the tower does not depend on the leaderboard code.
#include "engine/scene/Prefab.h"

namespace game {

class SpectatorTowerFloors {
 public:
  virtual ~SpectatorTowerFloors() = default;
  // The floor template of the player watched at this rank, or nullptr when there is none.
  virtual const engine::Prefab* TowerFloorAt(int watchingPlayerRank) const = 0;
};

}  // namespace game
