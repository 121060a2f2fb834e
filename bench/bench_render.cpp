// Offscreen frames at 540 x 960 of a full tower (40 floors x 49 bricks) with 66 turrets
// (three meshes and a trail each) on whatever GLES 3 the machine has (llvmpipe without a GPU).
// Reports frames per second, draw calls and instances; the window must hold 60 fps.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include "engine/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

// Builds the tower scene and times complete engine frames over it, each drawn offscreen through
// the engine's render hook. The scene builder runs when the scene loads; the benchmark then finds
// the tower and turrets among the scene's roots, turns them every iteration, and reads the
// renderer's statistics once the loop is over. The order in which the camera, sun and tower are
// created matters, because the benchmark picks the tower by its root index.
void BuildTowerScene(Scene& s, bool trails) {
  GameObject& cam = s.CreateObject("Main Camera");
  cam.SetTag("MainCamera");
  cam.transform().SetPosition({0, 9, -26});
  cam.transform().LookAt({0, 6, 0});
  cam.AddComponent<Camera>().fieldOfView = 40.f;
  s.CreateObject("Sun").AddComponent<Light>().transform().SetEulerAngles({50, 30, 0});

  MeshLibrary& lib = MeshLibrary::Get();
  const Mesh brick = lib.BevelBox({0.24f, 0.28f, 0.5f}, 0.04f);
  GameObject& tower = s.CreateObject("Tower");
  for (int floor = 0; floor < 40; ++floor) {
    GameObject& f = tower.CreateChild("Floor");
    f.transform().SetLocalPosition({0, floor * 0.3f, 0});
    // Dividing by 39 rather than 40 makes the blend run from exactly 0 on the first floor to
    // exactly 1 on the last.
    const Color color = glm::mix(Color(1.f, 0.45f, 0.55f, 1), Color(1.f, 0.8f, 0.3f, 1), floor / 39.f);
    for (int i = 0; i < 49; ++i) {
      GameObject& b = f.CreateChild("Brick");
      // Bricks stand about 7.35 degrees apart. The same angle sets both the turn and the place on
      // the radius 2 ring, so each brick faces away from the axis: brick 0 sits at (0, 0, 2),
      // unturned.
      const float a = 360.f * i / 49.f;
      b.transform().SetLocalEulerAngles({0, a, 0});
      b.transform().SetLocalPosition(glm::vec3(std::sin(a * Mathf::Deg2Rad), 0, std::cos(a * Mathf::Deg2Rad)) * 2.f);
      b.AddComponent<MeshRenderer>(brick, Material{"Material.001", color, 0.f});
    }
  }
  for (int t = 0; t < 66; ++t) {
    GameObject& turret = s.CreateObject("Turret");
    const float a = 2.f * Mathf::Pi * t / 66.f;
    // Radius cycles through 4, 4.5 and 5 while height cycles through 11 levels from 0.5 to 11.5.
    // Turret 13, for example, gets radius 4.5 and height 2.7.
    const float radius = 4.f + 0.5f * (t % 3);
    turret.transform().SetPosition({std::sin(a) * radius, 0.5f + (t % 11) * 1.1f, std::cos(a) * radius});
    // Looking at the axis at the turret's own height keeps it level instead of tilting it towards
    // the origin.
    turret.transform().LookAt({0, turret.transform().position().y, 0});
    const Color body(0.3f + 0.01f * t, 0.6f, 0.95f, 1);
    turret.CreateChild("Base").AddComponent<MeshRenderer>(lib.Cylinder(20), Material{"Base", {0.25f, 0.27f, 0.35f, 1}, 0.f})
        .transform().SetLocalScale({0.5f, 0.15f, 0.5f});
    turret.CreateChild("Body").AddComponent<MeshRenderer>(lib.BevelBox({0.4f, 0.3f, 0.45f}, 0.06f), Material{"Body", body, 0.f})
        .transform().SetLocalPosition({0, 0.2f, 0});
    auto& barrel = turret.CreateChild("Barrel").AddComponent<MeshRenderer>(lib.Cylinder(12), Material{"Barrel", {0.9f, 0.9f, 0.95f, 1}, 0.f});
    barrel.transform().SetLocalPosition({0, 0.2f, 0.35f});
    // The scale applies before this turn, so the 0.3 along the cylinder's local Y ends up along
    // the turret's forward axis.
    barrel.transform().SetLocalEulerAngles({90, 0, 0});
    barrel.transform().SetLocalScale({0.12f, 0.3f, 0.12f});
    if (trails) turret.AddComponent<TrailRenderer>().startColor = {0.5f, 0.9f, 1.f, 0.8f};
  }
}

void BM_RenderTowerFrame(benchmark::State& state) {
  const int samples = static_cast<int>(state.range(0));
  const bool trails = state.range(1) != 0;
  Engine e;
  e.scenes().SetBuild({{"Tower", [trails](Scene& s) { BuildTowerScene(s, trails); }}});
  e.scenes().LoadScene(0);
  e.Frame(1.0 / 60);
  OffscreenRenderer offscreen(540, 960, samples);
  if (!offscreen.valid()) {
    // Without a usable context the run is reported as an error and returns before the timing loop.
    state.SkipWithError("no EGL / GLES 3");
    return;
  }
  // Gathered once, so the name comparisons stay out of the timed loop; the pointers hold because
  // the loop neither creates nor destroys turrets.
  std::vector<Transform*> turrets;
  for (auto& root : e.scenes().GetActiveScene().roots())
    if (root->name() == "Turret") turrets.push_back(&root->transform());
  // Index 2 is the tower: the camera and the sun are created before it.
  GameObject* tower = e.scenes().GetActiveScene().roots()[2].get();
  e.renderHook = [&] { offscreen.Render(); };
  int frame = 0;
  for (auto _ : state) {
    // The game's motion: the tower turns, turrets ride their circle (trails follow).
    tower->transform().Rotate({0, 0.5f, 0});
    // The axis is the vertical through the origin, so radius and height stay the same while the
    // turrets circle.
    for (Transform* t : turrets) t->RotateAround({0, 0, 0}, {0, 1, 0}, 1.f);
    e.Frame(1.0 / 60);
    offscreen.Finish();
    ++frame;
  }
  // The hook refers to the local offscreen renderer, which is destroyed before the engine because
  // it was declared later, so the hook is cleared first.
  e.renderHook = nullptr;
  // TI_BENCH_SCREENSHOT=file.png keeps a picture of the last frame, to see what was measured.
  if (const char* file = std::getenv("TI_BENCH_SCREENSHOT")) offscreen.Screenshot(file);
  const FrameStats& stats = offscreen.renderer().stats();
  // A rate counter divides by elapsed time, which is wall time here because of UseRealTime; the
  // counters below are plain values read once after the loop.
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["drawCalls"] = stats.drawCalls;
  state.counters["instances"] = stats.instances;
  state.counters["triangles"] = stats.triangles;
  state.counters["trails"] = stats.trails;
  state.counters["simplified"] = stats.simplified;
}
// Neighbouring cases differ in one setting: trails go on first, then four samples, so each step's
// cost can be read off.
BENCHMARK(BM_RenderTowerFrame)->ArgNames({"msaa", "trails"})->Args({0, 0})->Args({0, 1})->Args({4, 1})
    ->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
