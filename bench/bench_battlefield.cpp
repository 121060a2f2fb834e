// The battlefield under load: the whole map scene headless with 66 turrets spread over the
// circle and a ten-turn spiral, shooting at the full tower; and the turrets' aiming rays on
// their own. Heap allocations per frame are counted, since a steady frame should make none.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "bench/KeepPlaying.h"
#include "bench/MapSession.h"

#include <vector>

#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/time/Time.h"
#include "game/boosts/GodController.h"
#include "game/core/EventManager.h"
#include "game/core/GlobalPersistData.h"
#include "game/core/PhysicsLayers.h"
#include "game/fleet/LevelManager.h"
#include "game/turrets/BulletPool.h"
#include "game/turrets/LaserController.h"

namespace {

constexpr int kTurrets = 66;
constexpr int kRoutes = 10;

std::vector<int> MixedLevels(int count) {
  std::vector<int> levels;
  for (int i = 0; i < count; ++i) levels.push_back(1 + i % 8);
  return levels;
}

// range(0), the load: 0 = idle play; 1 = the player taps (fast mode); 2 = tapping with the
// fire-rate skill; 3 = and the double shot; 4 = and unstoppable bullets (every shooting skill at
// once); 5 = all of that under the auto-click boost, the full load. The auto-click pop-up counts
// as seen and other modals are declined, so nothing holds the game still while it is measured
// ("still" reports a frozen last frame).
void BM_BattlefieldFrame(benchmark::State& state) {
  bench::MapSession field(MixedLevels(kTurrets), kRoutes);
  app::GameSession& session = field.session();
  const int load = static_cast<int>(state.range(0));
  game::GodController& god = *game::GodController::Instance();
  game::GlobalPersistData::Instance().IsAutoClickPopUpShown = true;
  if (load >= 1) god.FollowSpeed = 4;
  if (load >= 2) {
    god.FireRateMultiplier = 4;
    god.IsFireRateUpgradeOn = true;
    for (auto& turret : game::LevelManager::Instance()->AllLasersInGame) turret->FireRateCalculate();
  }
  god.IsDoubleShootBoostActive = load >= 3;
  god.IsBulletsUnstoppable = load >= 4;
  if (load >= 1) game::EventManager::OnMouseInput.Raise(true);
  if (load >= 5) game::EventManager::UseAutoClickBoost.Raise(1e6f);
  // A minute: every turret out of the start queue, carriers on every turn, pools warm.
  for (int i = 0; i < 3600; ++i) {
    bench::KeepPlaying();
    session.Frames(1);
  }
  long frames = 0;
  const long before = bench::allocations.load();
  for (auto _ : state) {
    bench::KeepPlaying();
    session.Frames(1);
    ++frames;
  }
  state.counters["allocs/frame"] = static_cast<double>(bench::allocations.load() - before) / static_cast<double>(frames);
  state.counters["bodies"] = static_cast<double>(engine::PhysicsWorld::Get().bodyCount());
  state.counters["autoclick"] = god.isAutoClicking() ? 1.0 : 0.0;
  state.counters["still"] = engine::Time::timeScale() == 0.f ? 1.0 : 0.0;
  state.counters["turrets"] = static_cast<double>(game::LevelManager::Instance()->AllLasersInGame.size());
  const auto* pool = engine::SceneManager::Get().FindObjectOfType<game::BulletPool>();
  state.counters["bullets"] = pool ? static_cast<double>(pool->size()) : 0.0;
  state.counters["flying"] = pool ? static_cast<double>(pool->activeCount()) : 0.0;
}
// A fixed count of frames: the scene changes as it plays, so every run measures the same ten seconds.
BENCHMARK(BM_BattlefieldFrame)->DenseRange(0, 5)->Iterations(600)->Unit(benchmark::kMicrosecond);

// The turrets' aiming ray: from the carriers' aiming points at every height of the routes,
// inward at the full tower of 40 floors, bricks layer only.
void BM_TurretRaycast(benchmark::State& state) {
  bench::MapSession field({1}, kRoutes);
  std::vector<std::pair<glm::vec3, glm::vec3>> rays;
  engine::Random::InitState(7);
  for (int i = 0; i < 1024; ++i) {
    const float angle = engine::Random::Range(0.f, 6.2831853f);
    const float height = engine::Random::Range(1.3f, 11.8f);
    const glm::vec3 inward(-std::sin(angle), 0.f, -std::cos(angle));
    rays.push_back({glm::vec3(1.99f * std::sin(angle), height, 1.99f * std::cos(angle)), inward});
  }
  size_t i = 0;
  long hits = 0;
  engine::RaycastHit hit;
  for (auto _ : state) {
    const auto& [origin, direction] = rays[i++ & 1023];
    hits += engine::Physics::Raycast(origin, direction, hit, game::LaserController::kRayLength,
                                     engine::LayerMask::Bit(game::PhysicsLayers::kBrick));
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["hit%"] = 100.0 * static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TurretRaycast);

}  // namespace
