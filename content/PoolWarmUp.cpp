/*
 * Sizes three pools once at map start, giving each the larger of a fixed base size and an
 * allowance per turret on the roster.
 */
#include "content/PoolWarmUp.h"

#include <algorithm>

#include "content/destruction/DestructionTuning.h"
#include "content/fleet/FleetTuning.h"
#include "engine/scene/SceneManager.h"
#include "game/fleet/LevelManager.h"
#include "game/tower/CoinPoolController.h"
#include "game/tower/ExplosionPoolManagerAndroid.h"
#include "game/turrets/BulletPool.h"

namespace content {

// Start: every pool has woken and the roster has placed the stored turrets.
void PoolWarmUp::Start() {
  // Without a roster the count is 0, so each maximum falls back to the pool's base size.
  const game::LevelManager* roster = game::LevelManager::Instance();
  const int turrets = roster ? static_cast<int>(roster->AllLasersInGame.size()) : 0;
  engine::SceneManager& scene = engine::SceneManager::Get();
  // With 20 turrets this asks for 24 * 20 = 480 bullets, or kBulletPoolSize if that is larger. A
  // scene without the pool skips it.
  if (auto* bullets = scene.FindObjectOfType<game::BulletPool>())
    bullets->WarmTo(std::max(FleetTuning::kBulletPoolSize, kBulletsPerTurret * turrets));
  if (auto* bursts = scene.FindObjectOfType<game::ExplosionPoolManagerAndroid>())
    bursts->WarmTo(std::max(DestructionTuning::kShredderBurstPoolSize, kShredderBurstsPerTurret * turrets));
  if (auto* coins = scene.FindObjectOfType<game::CoinPoolController>())
    coins->WarmTo(std::max(DestructionTuning::kCoinPoolSize, kCoinsPerTurret * turrets));
}

}  // namespace content
