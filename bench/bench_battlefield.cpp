// The battlefield under load: the whole map scene headless with 66 turrets spread over the
// circle and a ten-turn spiral, shooting at the full tower; and the turrets' aiming rays on
// their own. Heap allocations per frame are counted, since a steady frame should make none.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "bench/MapSession.h"

#include <vector>

#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "game/boosts/GodController.h"
#include "game/core/EventManager.h"
#include "game/core/PhysicsLayers.h"
#include "game/fleet/LevelManager.h"
#include "game/turrets/BulletController.h"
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
// fire-rate skill; 3 = and the double shot; 4 = and unstoppable bullets (every shooting skill at once).
void BM_BattlefieldFrame(benchmark::State& state) {
  bench::MapSession field(MixedLevels(kTurrets), kRoutes);
  app::GameSession& session = field.session();
  const int load = static_cast<int>(state.range(0));
  game::GodController& god = *game::GodController::Instance();
  if (load >= 1) god.FollowSpeed = 4;
  if (load >= 2) {
    god.FireRateMultiplier = 4;
    god.IsFireRateUpgradeOn = true;
    for (auto& turret : game::LevelManager::Instance()->AllLasersInGame) turret->FireRateCalculate();
  }
  god.IsDoubleShootBoostActive = load >= 3;
  god.IsBulletsUnstoppable = load >= 4;
  if (load >= 1) game::EventManager::OnMouseInput.Raise(true);
  session.Advance(60.0);  // every turret out of the start queue, carriers on every turn, pools warm
  long frames = 0;
  const long before = bench::allocations.load();
  for (auto _ : state) {
    session.Frames(1);
    ++frames;
  }
  state.counters["allocs/frame"] = static_cast<double>(bench::allocations.load() - before) / static_cast<double>(frames);
  state.counters["bodies"] = static_cast<double>(engine::PhysicsWorld::Get().bodyCount());
  state.counters["turrets"] = static_cast<double>(game::LevelManager::Instance()->AllLasersInGame.size());
  std::vector<game::BulletController*> bullets;
  engine::SceneManager::Get().FindObjectsOfType<game::BulletController>(bullets);
  state.counters["bullets"] = static_cast<double>(bullets.size());
}
// A fixed count of frames: the scene changes as it plays, so every run measures the same ten seconds.
BENCHMARK(BM_BattlefieldFrame)->DenseRange(0, 4)->Iterations(600)->Unit(benchmark::kMicrosecond);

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
