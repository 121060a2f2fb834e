// The game in a real window (SDL2 + GLES 3, llvmpipe without a GPU), as a player sees it:
// frames of the map scene at 1 and at 66 turrets (ten routes), swap to swap, reported as the
// median frame rate and the 95th-percentile frame time; and the cold start, from opening the
// window to the map's first frame on screen. Needs a display with room for a 540 x 960 window:
//   xvfb-run -a -s "-screen 0 1280x1200x24" build/bench/bench_window
// without one every case is skipped. Mesa's shader disk cache is off: a cold start compiles everything.
// The font cache starts empty: the first cold start bakes the font (first_ms), later ones read it
// as a second launch does (median_ms).
// cpu_ms counts every thread of the process, the rasteriser's workers too: the work behind a
// frame (their waiting inflates it on a machine with more threads busy than cores).
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <ctime>
#include <vector>

#include "bench/MapSession.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;

const bool kNoShaderCache = [] { return setenv("MESA_SHADER_CACHE_DISABLE", "true", 0) == 0; }();

std::vector<int> MixedLevels(int count) {
  std::vector<int> levels;
  for (int i = 0; i < count; ++i) levels.push_back(1 + i % 8);
  return levels;
}

engine::WindowOptions BenchWindow() {
  engine::WindowOptions options;
  options.title = "Tower Idle bench";
  options.width = 540;
  options.height = 960;
  options.vsync = false;  // the frame's own cost, not the display's pace
  return options;
}

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// CPU time of the whole process, every thread (a software rasteriser's workers too).
double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const size_t i = std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5));
  return values[i];
}

// range(0): turrets on the map (1: the game's own first turret; else mixed levels on ten routes).
void BM_WindowFrame(benchmark::State& state) {
  if (!engine::Window::DisplayAvailable()) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  const int turrets = static_cast<int>(state.range(0));
  engine::Window window(BenchWindow());
  if (!window.valid()) {
    state.SkipWithError("no GLES 3 window");
    return;
  }
  engine::Renderer renderer;
  bench::MapSession field(turrets > 1 ? MixedLevels(turrets) : std::vector<int>{}, turrets > 1 ? 10.f : 0.f);
  app::GameSession& session = field.session();
  engine::Engine& engine = session.engine();
  session.Advance(30.0);  // every turret out of the start queue and shooting, undrawn
  engine::Renderer::SetCurrent(&renderer);
  engine.renderHook = [&] { renderer.Render(window.drawableWidth(), window.drawableHeight()); };
  auto frame = [&] {
    window.PollEvents(engine.input());
    engine.Frame(kFrame);
    window.SwapBuffers();
  };
  for (int i = 0; i < 60; ++i) frame();  // trails and particles drawn in

  std::vector<double> frames;
  frames.reserve(4096);
  const double cpuBefore = ProcessCpuMs();
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    frame();
    const double ms = Milliseconds(Clock::now() - start);
    frames.push_back(ms);
    state.SetIterationTime(ms / 1000.0);
  }
  // TI_BENCH_SCREENSHOT=file.png keeps a picture of what was measured.
  if (const char* file = std::getenv("TI_BENCH_SCREENSHOT")) {
    renderer.Render(window.drawableWidth(), window.drawableHeight());
    engine::Renderer::Screenshot(file, window.drawableWidth(), window.drawableHeight());
  }
  engine.renderHook = nullptr;
  engine::Renderer::SetCurrent(nullptr);
  state.counters["cpu_ms/frame"] = (ProcessCpuMs() - cpuBefore) / static_cast<double>(frames.size());
  const double median = Percentile(frames, 0.5);
  state.counters["fps_median"] = median > 0 ? 1000.0 / median : 0.0;
  state.counters["p95_ms"] = Percentile(frames, 0.95);
  const engine::FrameStats& stats = renderer.stats();
  state.counters["triangles"] = stats.triangles;
  state.counters["drawCalls"] = stats.drawCalls;
  state.counters["simplified"] = stats.simplified;
}
BENCHMARK(BM_WindowFrame)->ArgName("turrets")->Arg(1)->Arg(66)->Iterations(600)->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// From nothing to the map's first frame on screen, as a launch does: the window and its
// context, the renderer's programs and font, the shader warm-up, then the game's session played
// into the map scene (its three frames undrawn), then the map drawn and shown. Each part is
// reported on its own: warmup_ms the shader warm-up, session_ms the session.
void BM_WindowColdStart(benchmark::State& state) {
  if (!engine::Window::DisplayAvailable()) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  // An empty font cache of the run's own.
  const std::filesystem::path cache =
      std::filesystem::temp_directory_path() / ("tower-idle-bench-cache-" + std::to_string(::getpid()));
  std::filesystem::remove_all(cache);
  setenv("XDG_CACHE_HOME", cache.c_str(), 1);
  std::vector<double> starts;
  const double cpuBefore = ProcessCpuMs();
  double windowMs = 0, rendererMs = 0, warmUpMs = 0, sessionMs = 0, drawMs = 0;  // summed over runs
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    Clock::time_point lap = start;
    auto split = [&lap](double& into) {
      const Clock::time_point now = Clock::now();
      into += Milliseconds(now - lap);
      lap = now;
    };
    engine::Window window(BenchWindow());
    if (!window.valid()) {
      state.SkipWithError("no GLES 3 window");
      return;
    }
    split(windowMs);
    engine::Renderer renderer;
    split(rendererMs);
    renderer.WarmUp(window.drawableWidth(), window.drawableHeight());
    glFinish();
    split(warmUpMs);
    const std::unique_ptr<bench::MapSession> field =
        std::make_unique<bench::MapSession>(std::vector<int>{}, 0.f);  // its frames undrawn
    split(sessionMs);
    engine::Renderer::SetCurrent(&renderer);
    renderer.Render(window.drawableWidth(), window.drawableHeight());
    window.SwapBuffers();
    glFinish();
    split(drawMs);
    const double firstMs = Milliseconds(Clock::now() - start);
    state.SetIterationTime(firstMs / 1000.0);
    starts.push_back(firstMs);
    engine::Renderer::SetCurrent(nullptr);
  }
  std::filesystem::remove_all(cache);
  const double runs = static_cast<double>(starts.size());
  state.counters["first_ms"] = starts.empty() ? 0.0 : starts.front();
  state.counters["cpu_ms"] = (ProcessCpuMs() - cpuBefore) / runs;
  state.counters["median_ms"] = Percentile(starts, 0.5);
  state.counters["window_ms"] = windowMs / runs;
  state.counters["renderer_ms"] = rendererMs / runs;
  state.counters["warmup_ms"] = warmUpMs / runs;
  state.counters["session_ms"] = sessionMs / runs;
  state.counters["draw_ms"] = drawMs / runs;
}
BENCHMARK(BM_WindowColdStart)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
