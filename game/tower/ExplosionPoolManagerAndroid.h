#pragma once
// The shredder's burst pool: sits in the shredder's holder and serves every brick break
// while that holder is active (the variant in use on every platform).
#include "game/tower/BrickBurstPool.h"
#include "game/tower/ExplodeObjectControllerAndroid.h"

namespace game {

class ExplosionPoolManagerAndroid : public BrickBurstPool<ExplodeObjectControllerAndroid> {
 public:
  using BrickBurstPool::BrickBurstPool;
};

}  // namespace game
