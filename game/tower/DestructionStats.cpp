/*
 * Builds the pool list afresh on every call by searching the loaded scenes once per pool type, so
 * no pool has to register itself and nothing here can go stale. Rows come out in a fixed order of
 * types: shredder bursts, rope bursts, coins, pop-ups.
 */
#include "game/tower/DestructionStats.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/tower/CoinPoolController.h"
#include "game/tower/ExplosionPoolManager.h"
#include "game/tower/ExplosionPoolManagerAndroid.h"
#include "game/tower/ParticlePool.h"

namespace game {
namespace {

template <class Pool>
void AddPools(std::vector<DestructionStats::PoolCount>& out) {
  std::vector<Pool*> found;
  engine::SceneManager::Get().FindObjectsOfType<Pool>(found, true);
  for (const Pool* pool : found) out.push_back({pool->gameObject().name(), pool->freeCount(), pool->usedCount()});
}

}  // namespace

std::vector<DestructionStats::PoolCount> DestructionStats::pools() {
  std::vector<PoolCount> out;
  AddPools<ExplosionPoolManagerAndroid>(out);
  AddPools<ExplosionPoolManager>(out);
  AddPools<CoinPoolController>(out);
  std::vector<ParticlePool*> popUps;
  engine::SceneManager::Get().FindObjectsOfType<ParticlePool>(popUps, true);
  // ParticlePool offers no used count, so it is derived: 5 pop-ups with 3 free give 2 handed out.
  for (const ParticlePool* pool : popUps)
    out.push_back({pool->gameObject().name(), pool->freeCount(), pool->totalCount() - pool->freeCount()});
  return out;
}

}  // namespace game
