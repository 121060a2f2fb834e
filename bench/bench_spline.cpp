// Cost of the route layer: a full roster of followers riding a long helix every frame,
// projecting a place onto it, and regenerating it when a turn is added.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/spline/SpiralPrimitive.h"
#include "engine/spline/SplineComputer.h"
#include "engine/spline/SplineFollower.h"

namespace {

// Builds the helix that the benchmarks below share, with equal start and end radius so that it
// climbs as a cylinder instead of widening. One benchmark rides it with followers through whole
// engine frames; the others work on a bare path with no engine, projecting onto it, evaluating it
// or rebuilding it.
engine::SpiralPrimitive Helix(int turns) {
  engine::SpiralPrimitive spiral;
  spiral.iterations = turns;
  spiral.startRadius = spiral.endRadius = 1.f;
  spiral.stretch = 1.f;
  return spiral;
}

void BM_FollowersOnHelixFrame(benchmark::State& state) {
  engine::Engine engine;
  engine.scenes().SetBuild({{"S", [&](engine::Scene& s) {
                               auto& helix = s.CreateObject("helix").AddComponent<engine::SplineComputer>();
                               Helix(10).ApplyTo(helix);
                               for (int i = 0; i < state.range(0); ++i) {
                                 auto& f = s.CreateObject("rider").AddComponent<engine::SplineFollower>();
                                 f.SetSpline(&helix);
                                 // Spreads the riders evenly over the route; the cast to double
                                 // avoids integer division, which would put them all at 0.
                                 f.SetPercent(i / double(state.range(0)));
                                 f.followSpeed = 2.f;
                                 f.wrapMode = engine::SplineWrapMode::Loop;
                               }
                             }}});
  engine.scenes().LoadScene(0);
  engine.Frame(1.0 / 60);
  for (auto _ : state) engine.Frame(1.0 / 60);
}
// With 0 riders the frame cost is the baseline to subtract from the run with 66.
BENCHMARK(BM_FollowersOnHelixFrame)->Arg(0)->Arg(66);

void BM_ProjectOntoHelix(benchmark::State& state) {
  const engine::SplinePath path = Helix(10).CreatePath();
  path.Rebuild();
  // A fixed seed gives every run the same targets.
  engine::Random::InitState(7);
  glm::vec3 targets[64];
  for (auto& t : targets) t = {engine::Random::Range(-1.f, 1.f), engine::Random::Range(0.f, 10.f),
                               engine::Random::Range(-1.f, 1.f)};
  size_t i = 0;
  // The mask wraps the index over the 64 targets, so 64 comes back to 0.
  for (auto _ : state) benchmark::DoNotOptimize(path.Project(targets[i++ & 63]));
}
BENCHMARK(BM_ProjectOntoHelix);

void BM_EvaluateHelix(benchmark::State& state) {
  const engine::SplinePath path = Helix(10).CreatePath();
  path.Rebuild();
  double p = 0.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(path.Evaluate(p));
    p += 0.0137;
    // Keeps p within 0 to 1. After 73 steps it reaches 1.0001 and wraps to 0.0001, so each pass
    // samples slightly shifted places.
    if (p > 1.0) p -= 1.0;
  }
}
BENCHMARK(BM_EvaluateHelix);

void BM_RegenerateHelix(benchmark::State& state) {
  // The path outlives the iterations, so each one replaces the points of an existing path;
  // generating those points is timed too.
  engine::SplinePath path;
  for (auto _ : state) {
    path.SetPoints(Helix(static_cast<int>(state.range(0))).CreatePoints());
    path.Rebuild();
    benchmark::DoNotOptimize(path.Length());
  }
}
BENCHMARK(BM_RegenerateHelix)->Arg(10);

}  // namespace
