// Cost of the physics layer on the game's tower: 40 floors of 49 bricks on the brick layer.
//   BM_RaycastTower       turret-like rays from a circle of radius 3 aimed at the tower
//   BM_OverlapSphereTower the multi-tap skill's 0.2 sphere around a brick
//   BM_StepStill          a fixed step with N still colliders (the idle tower)
//   BM_StepTurningTower   a fixed step while the whole tower turns (a drag, the auto-rotate skill)
// The tower benchmarks run with static bricks and with the bricks as parts of one
// kinematic body on the tower (kinematic:1), which is how a turning tower should be built.
//   BM_StepFallingCubes   a fixed step with burst cubes bouncing on a ground box
// Each reports heap allocations per operation (operator new and Bullet's allocator together).
#include <benchmark/benchmark.h>

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/core/PhysicsLayers.h"

namespace {

std::atomic<long> allocations{0};

void* CountedBulletAlloc(size_t size) {
  ++allocations;
  return std::malloc(size);
}
void CountedBulletFree(void* p) { std::free(p); }
// Installed before main, so Bullet never allocates uncounted.
const bool kBulletCounted = (btAlignedAllocSetCustom(CountedBulletAlloc, CountedBulletFree), true);

}  // namespace

void* operator new(size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

using namespace engine;

constexpr int kFloors = 40;
constexpr int kBricksPerFloor = 49;
constexpr float kRingRadius = 1.1f;
constexpr float kFloorSpacing = 0.13f;

// A scene with a physics world that the engine steps, as the game runs it.
struct PhysicsScene {
  PhysicsScene() {
    PhysicsWorld::SetCurrent(&world);
    engine.fixedStepHook = [this] { world.Step(Time::fixedDeltaTime()); };
    engine.scenes().SetBuild({{"S", nullptr}});
    engine.scenes().LoadScene(0);
    engine.Frame(Engine::kHeadlessFrame);
  }
  ~PhysicsScene() { PhysicsWorld::SetCurrent(nullptr); }
  Scene& scene() { return engine.scenes().GetActiveScene(); }

  Engine engine;
  PhysicsWorld world;
};

// Rings of bricks facing outwards, each turned a little at random as the floors do; as
// static colliders, or as the parts of one kinematic body on the tower.
GameObject& BuildTower(Scene& scene, bool asKinematicBody = false) {
  GameObject& tower = scene.CreateObject("tower");
  if (asKinematicBody) tower.AddComponent<Rigidbody>().SetKinematic(true);
  for (int f = 0; f < kFloors; ++f) {
    GameObject& floor = tower.CreateChild("floor");
    floor.transform().SetLocalPosition({0, 0.3f + f * kFloorSpacing, 0});
    for (int b = 0; b < kBricksPerFloor; ++b) {
      const float angle = 360.f * b / kBricksPerFloor;
      GameObject& brick = floor.CreateChild("brick");
      brick.SetLayer(game::PhysicsLayers::kBrick);
      const float radians = angle * Mathf::Deg2Rad;
      brick.transform().SetLocalPosition({kRingRadius * std::sin(radians), 0, kRingRadius * std::cos(radians)});
      brick.transform().SetLocalEulerAngles(
          {static_cast<float>(Random::Range(-10, 10)), angle + Random::Range(-8, 8), 0.f});
      brick.AddComponent<BoxCollider>(glm::vec3(0.14f, 0.12f, 0.08f));
    }
  }
  return tower;
}

struct Ray {
  glm::vec3 origin;
  glm::vec3 direction;
};

// Rays from a circle of radius 3 round the tower, at tower heights, aimed at its axis.
std::vector<Ray> TurretRays(int count) {
  std::vector<Ray> rays;
  const float top = 0.3f + kFloors * kFloorSpacing;
  for (int i = 0; i < count; ++i) {
    const float angle = Random::Range(0.f, 2.f * Mathf::Pi);
    const float y = Random::Range(0.3f, top);
    const glm::vec3 origin(3.f * std::sin(angle), y, 3.f * std::cos(angle));
    rays.push_back({origin, glm::normalize(glm::vec3(0, y, 0) - origin)});
  }
  return rays;
}

void ReportAllocations(benchmark::State& state, long before) {
  state.counters["allocs/op"] = benchmark::Counter(static_cast<double>(allocations - before) /
                                                   static_cast<double>(std::max<int64_t>(state.iterations(), 1)));
}

void BM_RaycastTower(benchmark::State& state) {
  Random::InitState(7);
  PhysicsScene physics;
  BuildTower(physics.scene(), state.range(0) != 0);
  physics.engine.Frames(120);  // two seconds: Bullet's trees settle as in play
  const std::vector<Ray> rays = TurretRays(1024);
  const int mask = LayerMask::Bit(game::PhysicsLayers::kBrick);
  size_t i = 0;
  long hits = 0;
  RaycastHit hit;
  const long before = allocations;
  for (auto _ : state) {
    const Ray& ray = rays[i++ & 1023];
    hits += physics.world.Raycast(ray.origin, ray.direction, hit, 99.f, mask);
    benchmark::DoNotOptimize(hit);
  }
  ReportAllocations(state, before);
  state.SetItemsProcessed(state.iterations());
  state.counters["hit%"] = 100.0 * hits / std::max<int64_t>(state.iterations(), 1);
}
BENCHMARK(BM_RaycastTower)->ArgName("kinematic")->Arg(0)->Arg(1);

void BM_OverlapSphereTower(benchmark::State& state) {
  Random::InitState(7);
  PhysicsScene physics;
  BuildTower(physics.scene(), state.range(0) != 0);
  physics.engine.Frames(120);  // two seconds: Bullet's trees settle as in play
  std::vector<glm::vec3> centers;
  for (int i = 0; i < 256; ++i) {
    const float angle = 2.f * Mathf::Pi * Random::Range(0, kBricksPerFloor) / kBricksPerFloor;
    centers.push_back({kRingRadius * std::sin(angle), 0.3f + Random::Range(0, kFloors) * kFloorSpacing,
                       kRingRadius * std::cos(angle)});
  }
  std::vector<Collider*> found;
  found.reserve(64);
  size_t i = 0, total = 0;
  const long before = allocations;
  for (auto _ : state) total += physics.world.OverlapSphere(centers[i++ & 255], 0.2f, LayerMask::kAllLayers, found);
  ReportAllocations(state, before);
  state.SetItemsProcessed(state.iterations());
  state.counters["found"] = static_cast<double>(total) / std::max<int64_t>(state.iterations(), 1);
}
BENCHMARK(BM_OverlapSphereTower)->ArgName("kinematic")->Arg(0)->Arg(1);

void BM_StepStill(benchmark::State& state) {
  PhysicsScene physics;
  Scene& scene = physics.scene();
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    GameObject& brick = scene.CreateObject("brick");
    brick.SetLayer(game::PhysicsLayers::kBrick);
    brick.transform().SetPosition({(i % 50) * 0.2f, (i / 50) * 0.13f, 0.f});
    brick.AddComponent<BoxCollider>(glm::vec3(0.14f, 0.12f, 0.08f));
  }
  for (int i = 0; i < 10; ++i) physics.world.Step(0.02f);
  const long before = allocations;
  for (auto _ : state) physics.world.Step(0.02f);
  ReportAllocations(state, before);
  state.counters["colliders"] = static_cast<double>(physics.world.colliderCount());
}
BENCHMARK(BM_StepStill)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_StepTurningTower(benchmark::State& state) {
  Random::InitState(7);
  PhysicsScene physics;
  GameObject& tower = BuildTower(physics.scene(), state.range(0) != 0);
  for (int i = 0; i < 10; ++i) physics.world.Step(0.02f);
  float angle = 0.f;
  const long before = allocations;
  for (auto _ : state) {
    angle += 1.f;
    tower.transform().SetEulerAngles({0, angle, 0});
    physics.world.Step(0.02f);
  }
  ReportAllocations(state, before);
  state.counters["colliders"] = static_cast<double>(physics.world.colliderCount());
}
BENCHMARK(BM_StepTurningTower)->ArgName("kinematic")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_StepFallingCubes(benchmark::State& state) {
  Random::InitState(7);
  PhysicsScene physics;
  Scene& scene = physics.scene();
  scene.CreateObject("ground").AddComponent<BoxCollider>(glm::vec3(20.f, 1.f, 20.f));
  std::vector<Rigidbody*> cubes;
  for (int i = 0; i < state.range(0); ++i) {
    GameObject& cube = scene.CreateObject("cube");
    cube.SetLayer(game::PhysicsLayers::kBurstCube);
    cube.transform().SetPosition({Random::Range(-5.f, 5.f), Random::Range(1.f, 5.f), Random::Range(-5.f, 5.f)});
    cube.AddComponent<BoxCollider>(glm::vec3(0.1f));
    cubes.push_back(&cube.AddComponent<Rigidbody>());
  }
  int step = 0;
  for (int i = 0; i < 200; ++i) physics.world.Step(0.02f);
  const long before = allocations;
  for (auto _ : state) {
    // Keep them bouncing so nothing falls asleep: one cube gets a kick each step.
    cubes[step++ % cubes.size()]->AddForce({0, 3, 0}, ForceMode::VelocityChange);
    physics.world.Step(0.02f);
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_StepFallingCubes)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace
