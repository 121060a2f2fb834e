// Speed of the economy model in multiples of real time: a day of greedy play on the built-in
// economy from a fresh start (the early, purchase-heavy hours and the long tail), and one
// second stepped on a late, full map.
#include <benchmark/benchmark.h>

#include "design/EconomyConfig.h"
#include "design/EconomyModel.h"

namespace {

void BM_ModelDayOfPlay(benchmark::State& state) {
  const design::EconomyConfig config = design::EconomyConfig::Read();
  constexpr double kDay = 24 * 3600.0;
  for (auto _ : state) {
    design::EconomyModel model(config);
    model.Run(kDay);
    benchmark::DoNotOptimize(model.money());
  }
  state.counters["x_real_time"] =
      benchmark::Counter(kDay * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ModelDayOfPlay)->Unit(benchmark::kMillisecond);

void BM_ModelSecondLateGame(benchmark::State& state) {
  design::EconomyModel model(design::EconomyConfig::Read());
  model.Run(7 * 24 * 3600.0);
  for (auto _ : state) model.Step();
  state.counters["x_real_time"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ModelSecondLateGame);

}  // namespace
