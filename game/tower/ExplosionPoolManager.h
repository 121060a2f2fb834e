#pragma once
// The rope's burst pool: sits in the rope's holder and serves brick breaks only while that
// holder is active (the map scene switches it off at creation).
#include "game/tower/BrickBurstPool.h"
#include "game/tower/ExplodeObjectController.h"

namespace game {

class ExplosionPoolManager : public BrickBurstPool<ExplodeObjectController> {
 public:
  using BrickBurstPool::BrickBurstPool;
};

}  // namespace game
