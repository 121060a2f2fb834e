// The game's drawn frame on map 1 with six turrets at 540 x 960: natively (offscreen GLES 3,
// as the window draws it) and in the browser build in headless Chromium with software WebGL 2
// (web/test/frame-time.mjs; skipped when build-web/ or Chromium is missing). For reference,
// side by side: the browser pays for wasm, WebGL's checks and SwiftShader.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "MapSession.h"
#include "app/AutomationServer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/Renderer.h"

namespace {

constexpr std::array kSetup = {"debug money 100000", "press add_turret", "press add_turret", "press add_turret",
                               "press add_turret", "press add_turret", "advance 10"};

void BM_NativeGameFrame(benchmark::State& state) {
  bench::MapSession map;
  app::GameSession& session = map.session();
  app::AutomationServer server(session);
  for (const char* line : kSetup) server.Execute(line);
  engine::OffscreenRenderer offscreen(540, 960);
  if (!offscreen.valid()) {
    state.SkipWithError("no EGL / GLES 3");
    return;
  }
  engine::Engine& engine = session.engine();
  engine::Renderer::SetCurrent(&offscreen.renderer());
  engine.renderHook = [&] { offscreen.Render(); };
  session.Frames(30);
  for (auto _ : state) {
    session.Frames(1);
    offscreen.Finish();
  }
  engine.renderHook = nullptr;
  engine::Renderer::SetCurrent(nullptr);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_NativeGameFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BrowserGameFrame(benchmark::State& state) {
  const std::filesystem::path source = TI_SOURCE_DIR;
  if (!std::filesystem::exists(source / "build-web/web/tower-idle.wasm") ||
      !std::filesystem::exists(source / "web/test/node_modules/playwright-core")) {
    state.SkipWithError("no browser build (scripts/test-web.sh builds it)");
    return;
  }
  const std::string run = "node '" + (source / "web/test/frame-time.mjs").string() + "' 240 2>/dev/null";
  for (auto _ : state) {
    std::string output;
    if (FILE* pipe = popen(run.c_str(), "r")) {
      std::array<char, 512> buffer{};
      while (fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
      pclose(pipe);
    }
    const nlohmann::json result = nlohmann::json::parse(output, nullptr, false);
    if (!result.is_object() || !result.contains("msPerFrame")) {
      state.SkipWithError("the browser run failed");
      return;
    }
    const double ms = result["msPerFrame"].get<double>();
    state.SetIterationTime(ms / 1000.0);
    state.counters["fps"] = 1000.0 / ms;
    state.counters["wasmKiB"] = result["wasmBytes"].get<double>() / 1024.0;
  }
}
BENCHMARK(BM_BrowserGameFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
