// Brick bursts under load: the whole map-1 scene headless, its turret quiet, with a given
// number of bursts live at once (thrown, landing, spiralling into the shredder, popping coins).
// Between frames, outside the timing, fresh bursts replace the ones the shredder took, at
// heights all over the tower. Heap allocations per frame are counted. Whatever would hold the
// game still (the skill panel, the offer pop-ups) is declined ("still" reports a frozen frame).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "app/GameSession.h"
#include "bench/AllocationCounter.h"
#include "bench/KeepPlaying.h"
#include "bench/MapSession.h"
#include "engine/math/Random.h"
#include "engine/render/Material.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/core/EventManager.h"
#include "game/core/GlobalPersistData.h"
#include "game/fleet/LevelManager.h"
#include "game/tower/CoinPoolController.h"
#include "game/tower/ExplosionPoolManagerAndroid.h"
#include "game/turrets/LaserController.h"

namespace {

// A break somewhere on the tower, as a floor announces it.
void ThrowBurst() {
  static const engine::Material brick{"Brick", engine::Color(0.9f, 0.4f, 0.2f, 1.f), 0.f};
  const float angle = engine::Random::Range(0.f, 6.2831853f);
  const float height = engine::Random::Range(0.15f, 11.9f);
  const glm::vec3 at(1.1f * std::sin(angle), height, 1.1f * std::cos(angle));
  const glm::vec3 out = glm::normalize(glm::vec3(at.x, height, at.z));
  game::EventManager::OnBrickParticlePlayer.Raise(at, &brick, out, 1.f);
}

// range(0): bursts kept live.
void BM_BurstsFrame(benchmark::State& state) {
  bench::MapSession scene;
  app::GameSession& session = scene.session();
  game::GlobalPersistData::Instance().IsAutoClickPopUpShown = true;
  // The turret stays quiet: the bursts are the load.
  for (auto& turret : game::LevelManager::Instance()->AllLasersInGame) turret->IsMerging = true;
  game::ExplosionPoolManagerAndroid& pool =
      *engine::SceneManager::Get().FindObjectOfType<game::ExplosionPoolManagerAndroid>();
  const size_t live = static_cast<size_t>(state.range(0));
  auto topUp = [&] {
    while (pool.usedCount() < live) ThrowBurst();
  };
  // Warm-up: the pool and the coin pool grow to what this load needs.
  for (int i = 0; i < 600; ++i) {
    topUp();
    bench::KeepPlaying();
    session.Frames(1);
  }
  game::CoinPoolController& coins = *engine::SceneManager::Get().FindObjectOfType<game::CoinPoolController>();
  long frames = 0, allocated = 0;
  double liveSum = 0, coinSum = 0;
  for (auto _ : state) {
    state.PauseTiming();
    topUp();
    bench::KeepPlaying();
    liveSum += static_cast<double>(pool.usedCount());
    coinSum += static_cast<double>(coins.usedCount());
    state.ResumeTiming();
    const long before = bench::allocations.load();
    session.Frames(1);
    allocated += bench::allocations.load() - before;
    ++frames;
  }
  state.counters["live bursts"] = liveSum / static_cast<double>(frames);
  state.counters["coins shown"] = coinSum / static_cast<double>(frames);
  state.counters["allocs/frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
  state.counters["pool size"] = static_cast<double>(pool.freeCount() + pool.usedCount());
  state.counters["bodies"] = static_cast<double>(engine::PhysicsWorld::Get().bodyCount());
  state.counters["still"] = engine::Time::timeScale() == 0.f ? 1.0 : 0.0;
}
BENCHMARK(BM_BurstsFrame)->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
