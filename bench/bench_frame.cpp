// Frame cost of the engine core with many idle components.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"

// Times whole engine frames over a scene of objects that each carry one bare Component, so the
// result is the frame loop's own cost per component.
static void BM_EmptyComponentsFrame(benchmark::State& state) {
  engine::Engine engine;
  engine.scenes().SetBuild({{"S", [&](engine::Scene& s) {
                               for (int i = 0; i < state.range(0); ++i)
                                 s.CreateObject("o").AddComponent<engine::Component>();
                             }}});
  engine.scenes().LoadScene(0);
  // One untimed frame first, so first-frame work stays out of the measurement.
  engine.Frame(1.0 / 60);
  for (auto _ : state) engine.Frame(1.0 / 60);
}
BENCHMARK(BM_EmptyComponentsFrame)->Arg(100)->Arg(1000);
