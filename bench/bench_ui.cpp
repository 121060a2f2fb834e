// Cost of the interface on a HUD-sized canvas: the frame's layout and press handling plus
// hit tests, and the painter's CPU side (what it hands the overlay each drawn frame).
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/Engine.h"
#include "engine/render/OverlayCanvas.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimator.h"
#include "engine/ui/UiPointerQuery.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using namespace engine;

// 60 widgets: a top bar, a left column of rows, a boost panel, four upgrade buttons with
// labels and free badges in a row, a fill bar, and a pulsing offer.
struct Hud {
  Hud() {
    Screen::SetSize(540, 960);
    engine.scenes().SetBuild({{"Hud", nullptr}});
    engine.scenes().LoadScene(0);
    engine.Frame(Engine::kHeadlessFrame);
    Scene& scene = engine.scenes().GetActiveScene();
    GameObject& root = scene.CreateObject("Canvas");
    root.AddComponent<Canvas>();
    scene.CreateObject("EventSystem").AddComponent<EventSystem>();
    auto widget = [&](GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) -> GameObject& {
      ++count;
      return RectTransform::Create(parent, name).Place(anchor, pos, size).gameObject();
    };
    auto label = [&](GameObject& parent, const std::string& text) {
      ++count;
      RectTransform::Create(parent, "label").Stretch().gameObject().AddComponent<Text>(text);
    };

    GameObject& top = widget(root, "top", {0.5f, 1}, {0, -20}, {500, 80});
    top.AddComponent<Image>(Sprite::Pill("top", {0.1f, 0.1f, 0.2f, 0.8f}));
    label(top, "$12.5K");
    top.AddComponent<UiAnimator>().Play("MoneyFade");
    GameObject& column = widget(root, "rows", {0, 0.5f}, {10, 0}, {150, 400});
    auto& v = column.AddComponent<VerticalLayoutGroup>();
    v.spacing = 6;
    for (int i = 0; i < 8; ++i) {
      GameObject& row = widget(column, "row", {0.5f, 0.5f}, {0, 0}, {150, 40});
      row.AddComponent<Image>(Sprite::Pill("row", {0, 0, 0, 0.4f}));
      label(row, "$1.5K/sec");
    }
    GameObject& boosts = widget(root, "boosts", {1, 0.5f}, {-10, 0}, {100, 420});
    auto& bv = boosts.AddComponent<VerticalLayoutGroup>();
    bv.spacing = 8;
    for (int i = 0; i < 4; ++i) {
      GameObject& b = widget(boosts, "boost_" + std::to_string(i), {0.5f, 0.5f}, {0, 0}, {96, 96});
      b.AddComponent<Image>(Sprite::Button("boost", {1, 0.6f, 0.1f, 1}));
      b.AddComponent<Button>();
      label(b, "x2");
      GameObject& fill = widget(b, "fill", {0.5f, 0}, {0, 6}, {80, 10});
      Image& f = fill.AddComponent<Image>(Sprite::Pill("fill", {0.3f, 0.9f, 0.4f, 1}));
      f.type = Image::Type::Filled;
      f.SetFillAmount(0.5f);
    }
    GameObject& row = widget(root, "upgrades", {0.5f, 0}, {0, 20}, {520, 130});
    auto& h = row.AddComponent<HorizontalLayoutGroup>();
    h.spacing = 10;
    h.childAlignment = TextAnchor::MiddleCenter;
    for (int i = 0; i < 4; ++i) {
      GameObject& b = widget(row, "upgrade_" + std::to_string(i), {0.5f, 0.5f}, {0, 0}, {120, 120});
      b.AddComponent<Image>(Sprite::Button("up", {0.2f, 0.6f, 1, 1}));
      b.AddComponent<Button>().onClick.AddListener([this] { ++clicks; });
      label(b, "ADD");
      label(b, "$150");
      GameObject& free = widget(b, "free", {1, 1}, {0, 0}, {60, 30});
      free.AddComponent<Image>(Sprite::Pill("free", {0.3f, 0.9f, 0.4f, 1}));
      free.AddComponent<UiAnimator>().Play("Free Button");
      label(free, "FREE");
    }
    while (count < 60) {
      GameObject& extra = widget(root, "extra", {0.5f, 0.5f}, {0, 100.f + count}, {60, 20});
      extra.AddComponent<Image>();
    }
    engine.Frames(2);
  }

  Engine engine;
  int count = 0;
  int clicks = 0;
};

// One frame of the HUD (layout groups, animators, the event system with a finger tapping a
// button now and then) plus the hit tests the game's taps and drags ask for.
void BM_UiHudFrame(benchmark::State& state) {
  Hud hud;
  const glm::vec2 points[] = {{270, 480}, {74, 895}, {500, 480}, {270, 40}, {30, 300}, {400, 700}};
  int frame = 0;
  bool any = false;
  for (int i = 0; i < 120; ++i) hud.engine.Frame(Engine::kHeadlessFrame);  // tweens and pools warmed
  const long before = bench::allocations.load();
  for (auto _ : state) {
    if (frame % 30 == 0) hud.engine.input().PointerDown(0, points[1]);
    if (frame % 30 == 5) hud.engine.input().PointerUp(0, points[1]);
    hud.engine.Frame(Engine::kHeadlessFrame);
    for (const glm::vec2& p : points) any ^= UiPointerQuery::IsPointerOverUI(p);
    ++frame;
  }
  benchmark::DoNotOptimize(any);
  state.counters["widgets"] = hud.count;
  state.counters["clicks"] = hud.clicks;
  state.counters["allocs/frame"] = static_cast<double>(bench::allocations.load() - before) / state.iterations();
}
BENCHMARK(BM_UiHudFrame);

// One hit test on the same HUD, at points over widgets and over the game between them.
void BM_UiHitTest(benchmark::State& state) {
  Hud hud;
  const glm::vec2 points[] = {{270, 480}, {74, 895}, {500, 480}, {270, 40}, {30, 300}, {400, 700}};
  size_t i = 0;
  int over = 0;
  for (auto _ : state) over += UiPointerQuery::IsPointerOverUI(points[i++ % 6]);
  benchmark::DoNotOptimize(over);
}
BENCHMARK(BM_UiHitTest);

// The painter's walk and the shapes it emits for the same HUD (no font: text lays out nothing).
void BM_UiHudPaint(benchmark::State& state) {
  Hud hud;
  OverlayCanvas overlay;
  for (int i = 0; i < 3; ++i) {
    overlay.Begin({540, 960}, nullptr);
    UiPainter::Paint(overlay);
  }
  const long before = bench::allocations.load();
  for (auto _ : state) {
    overlay.Begin({540, 960}, nullptr);
    UiPainter::Paint(overlay);
    benchmark::DoNotOptimize(overlay.vertices().data());
  }
  state.counters["vertices"] = static_cast<double>(overlay.vertices().size());
  state.counters["allocs/frame"] = static_cast<double>(bench::allocations.load() - before) / state.iterations();
}
BENCHMARK(BM_UiHudPaint);

}  // namespace
