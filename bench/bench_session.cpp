// The session budgets: a cold start to the first frame of the map, one save of both records
// and the preferences, and how many times faster than real time a mid-game map plays headless.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/MapSession.h"
#include "engine/platform/PreferenceForms.h"
#include "game/core/GlobalPersistData.h"
#include "game/core/LevelPersistData.h"

namespace {

// A mid-game map: a dozen turrets of the first levels on three routes.
const std::vector<int> kMidGameLevels{3, 3, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1};
constexpr float kMidGameRoutes = 3;

// From nothing to the map scene's first frame: the platform services, the engine, the start
// and loading scenes and the map scene with its tower and turrets.
void BM_ColdStartToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    auto map = std::make_unique<bench::MapSession>(kMidGameLevels, kMidGameRoutes);
    state.PauseTiming();  // the teardown is not part of a start
    map.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ColdStartToFirstFrame)->Unit(benchmark::kMillisecond);

// What the game writes every ten seconds: the map's turrets into the preferences, then the
// level record and the global record (each written atomically and kept with a backup).
void BM_SaveRecordsAndPreferences(benchmark::State& state) {
  bench::MapSession map(kMidGameLevels, kMidGameRoutes);
  map.session().Advance(30.0);  // a few minutes' worth of records: money earned, prices moved
  for (auto _ : state) {
    engine::PreferenceForms::SetIntArray("LevelList1", kMidGameLevels);
    game::LevelPersistData::Instance().Save();
    game::GlobalPersistData::Instance().Save();
  }
}
BENCHMARK(BM_SaveRecordsAndPreferences)->Unit(benchmark::kMicrosecond);

// Headless play of a mid-game map in frames of 1/60 s; "x real time" is game seconds per second.
void BM_FastForwardMidGame(benchmark::State& state) {
  bench::MapSession map(kMidGameLevels, kMidGameRoutes);
  app::GameSession& session = map.session();
  session.Advance(30.0);  // every turret out of the start queue, bursts and pools warm
  for (auto _ : state) session.Advance(1.0);
  state.counters["x real time"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// The same twenty game seconds in every run: the scene changes as it plays.
BENCHMARK(BM_FastForwardMidGame)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
