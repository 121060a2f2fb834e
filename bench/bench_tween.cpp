// Cost of the tween step with many live tweens, and of a steady stream of short ones.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"


namespace {

struct TweenWorld {
  explicit TweenWorld(int objects) {
    engine.scenes().SetBuild({{"S", nullptr}});
    engine.scenes().LoadScene(0);
    engine.Frame(1.0 / 60);
    engine::TweenManager::SetCurrent(&tweens);
    for (int i = 0; i < objects; ++i) targets.push_back(&engine.scenes().GetActiveScene().CreateObject("o"));
  }
  ~TweenWorld() { engine::TweenManager::SetCurrent(nullptr); }

  engine::Engine engine;
  engine::TweenManager tweens;
  std::vector<engine::GameObject*> targets;
};

// Live tweens of the kinds the game keeps running: moves, scales, spins, value countdowns.
void BM_TweenStepLive(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  TweenWorld world(count);
  float sink = 0;
  for (int i = 0; i < count; ++i) {
    auto& t = world.targets[i]->transform();
    switch (i % 4) {
      case 0: engine::Tweens::Move(t, {5, 1, 2}, 1.f).SetLoops(-1, engine::LoopType::Yoyo); break;
      case 1: engine::Tweens::Scale(t, 1.2f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo); break;
      case 2:
        engine::Tweens::LocalRotate(t, {0, -1, 0}, 70.f)
            .SetSpeedBased()
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Incremental);
        break;
      default:
        engine::Tweens::Value(10.f, 0.f, 10.f, [&sink](float v) { sink += v; }, world.targets[i])
            .SetLoops(-1)
            .SetEase(engine::Ease::Linear);
    }
  }
  world.tweens.Update(1.f / 60, 1.f / 60);  // every tween started
  const long before = bench::allocations.load();
  for (auto _ : state) world.tweens.Update(1.f / 60, 1.f / 60);
  benchmark::DoNotOptimize(sink);
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["allocs/frame"] = static_cast<double>(bench::allocations.load() - before) / state.iterations();
}
BENCHMARK(BM_TweenStepLive)->Arg(500);

// Bullets: every frame some tweens end and new speed-based flights start in their slots.
void BM_TweenStepChurn(benchmark::State& state) {
  TweenWorld world(500);
  int next = 0;
  long before = 0;
  bool warm = false;
  for (auto _ : state) {
    if (!warm && next >= 1000) {  // every slot the stream needs has been used once
      before = bench::allocations.load();
      warm = true;
    }
    for (int i = 0; i < 25; ++i) {
      auto& t = world.targets[next++ % 500]->transform();
      world.tweens.KillTweensOf(t);
      t.SetPosition({0, 1, 0});
      engine::Tweens::Move(t, {0, 1, 20}, 10.f).SetSpeedBased().SetEase(engine::Ease::Linear);
    }
    world.tweens.Update(1.f / 60, 1.f / 60);
  }
  state.counters["live"] = static_cast<double>(world.tweens.activeCount());
  state.counters["allocs"] = static_cast<double>(warm ? bench::allocations.load() - before : -1);
}
BENCHMARK(BM_TweenStepChurn);

}  // namespace
