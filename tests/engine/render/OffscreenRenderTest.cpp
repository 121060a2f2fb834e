// Rendering through a real GLES 3 context without a window (skipped where EGL is missing).
#include <gtest/gtest.h>

#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>

#include "RenderScene.h"
#include "engine/render/GlResources.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/OverlayCanvas.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;
using namespace render_test;

namespace {

struct Pixel {
  int r, g, b;
};

class OffscreenRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(540, 960);
    e.scenes().SetBuild({{"Demo", [this](Scene& s) { camera = &BuildDemoScene(s); }}});
    e.scenes().LoadScene(0);
    e.Frame(1.0 / 60);
    offscreen = std::make_unique<OffscreenRenderer>(540, 960);
    if (!offscreen->valid()) GTEST_SKIP() << "no EGL / GLES 3 here";
  }
  Pixel At(const std::vector<uint8_t>& rgba, glm::vec2 p) {
    const size_t i = (size_t(p.y) * 540 + size_t(p.x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }

  Engine e;
  Camera* camera = nullptr;
  std::unique_ptr<OffscreenRenderer> offscreen;
};

TEST_F(OffscreenRenderTest, ColouredBoxesLandWhereTheCameraProjectsThem) {
  offscreen->Render();
  const auto pixels = offscreen->ReadPixels();
  ASSERT_EQ(pixels.size(), 540u * 960u * 4u);
  const Pixel red = At(pixels, glm::vec2(camera->WorldToScreenPoint({0, 0.8f, -0.2f})));
  EXPECT_GT(red.r, 150);
  EXPECT_LT(red.g, red.r - 60);
  EXPECT_LT(red.b, red.r - 60);
  const Pixel blue = At(pixels, glm::vec2(camera->WorldToScreenPoint({-2.2f, 0.5f, 0.1f})));
  EXPECT_GT(blue.b, blue.r + 60);
  const Pixel yellow = At(pixels, glm::vec2(camera->WorldToScreenPoint({2.2f, 0.5f, 0.1f})));
  EXPECT_GT(yellow.r, 150);
  EXPECT_GT(yellow.g, 110);
  EXPECT_LT(yellow.b, yellow.g - 60);
  // The top of the frame is the sky gradient, light and bluish.
  const Pixel sky = At(pixels, {270, 5});
  EXPECT_GT(sky.b, 200);
  EXPECT_GT(sky.b, sky.r);
  // Five meshes of five kinds: background + five instanced calls.
  EXPECT_EQ(offscreen->renderer().stats().instances, 5);
  EXPECT_EQ(offscreen->renderer().stats().drawCalls, 6);
}

TEST_F(OffscreenRenderTest, ScreenshotWritesAPng) {
  Scene& s = e.scenes().GetActiveScene();
  GameObject& label = s.CreateObject("Label");
  label.transform().SetPosition({0, 2.2f, 0});
  auto& text = label.AddComponent<TextMesh>("$1.5K");
  text.characterSize = 0.7f;
  text.color = {1.f, 0.85f, 0.2f, 1};
  text.faceCamera = true;
  GameObject& fx = s.CreateObject("Sparks");
  fx.transform().SetPosition({1.2f, 1.5f, -0.5f});
  fx.transform().SetEulerAngles({-90, 0, 0});
  auto& sparks = fx.AddComponent<ParticleSystem>();
  sparks.startColor = {1.f, 0.6f, 0.9f, 1};
  sparks.burstCount = 20;
  GameObject& mover = s.CreateObject("Mover");
  auto& trail = mover.AddComponent<TrailRenderer>();
  trail.startWidth = 0.25f;
  trail.startColor = {0.4f, 0.9f, 1.f, 0.9f};
  for (int i = 0; i < 20; ++i) {
    mover.transform().SetPosition({-3.f + i * 0.15f, 2.5f + 0.3f * std::sin(i * 0.4f), -1.f});
    e.Frame(1.0 / 60);
    offscreen->Render();
  }
  EXPECT_GE(offscreen->renderer().stats().trails, 1);
  EXPECT_GT(offscreen->renderer().stats().particles, 0);
  EXPECT_EQ(offscreen->renderer().stats().labels, 1);
  const auto file = std::filesystem::path(::testing::TempDir()) / "ti_render_demo.png";
  std::filesystem::remove(file);
  ASSERT_TRUE(offscreen->Screenshot(file));
  EXPECT_GT(std::filesystem::file_size(file), 1000u);

}

// The warm-up at launch draws only empty triangles and leaves no state behind that the first
// frame would inherit.
TEST_F(OffscreenRenderTest, WarmUpDrawsNothingAndLeavesTheNextFrameAsItWas) {
  offscreen->Render();
  const std::vector<uint8_t> frame = offscreen->ReadPixels();
  offscreen->renderer().WarmUp(540, 960);
  EXPECT_TRUE(offscreen->ReadPixels() == frame) << "the warm-up drew something";
  offscreen->Render();
  EXPECT_TRUE(offscreen->ReadPixels() == frame) << "the frame after the warm-up differs";
  offscreen->renderer().WarmUp(0, 0);  // a minimised window: nothing to warm, nothing breaks
}

// Trails go through the lit meshes' program unlit, their colour per vertex: it must come out
// as given, neither lit nor taken from another input.
TEST_F(OffscreenRenderTest, TrailRibbonsKeepTheirOwnColour) {
  GameObject& mover = e.scenes().GetActiveScene().CreateObject("Mover");
  auto& trail = mover.AddComponent<TrailRenderer>();
  trail.time = 10.f;
  trail.startWidth = trail.endWidth = 0.8f;
  trail.startColor = trail.endColor = {1.f, 0.f, 1.f, 1.f};
  for (int i = 0; i < 20; ++i) {
    mover.transform().SetPosition({-3.f + i * 0.3f, 3.2f, 0.5f});
    e.Frame(1.0 / 60);
    offscreen->Render();
  }
  ASSERT_GE(offscreen->renderer().stats().trails, 1);
  const Pixel middle = At(offscreen->ReadPixels(), glm::vec2(camera->WorldToScreenPoint({0.f, 3.2f, 0.5f})));
  EXPECT_GT(middle.r, 240);
  EXPECT_LT(middle.g, 15);
  EXPECT_GT(middle.b, 240);
}

TEST_F(OffscreenRenderTest, ABrickTowerIsAHandfulOfDrawCalls) {
  Scene& s = e.scenes().GetActiveScene();
  const Mesh brick = MeshLibrary::Get().BevelBox({0.5f, 0.28f, 0.5f}, 0.05f);
  for (int floor = 0; floor < 40; ++floor)
    for (int i = 0; i < 49; ++i)
      AddMesh(s, "Brick", brick, {0.9f, 0.5f, 0.3f, 1}, {(i % 7) * 0.5f - 1.5f, floor * 0.3f, (i / 7) * 0.5f});
  e.Frame(1.0 / 60);
  offscreen->Render();
  const FrameStats& stats = offscreen->renderer().stats();
  EXPECT_EQ(stats.instances + stats.culled, 5 + 40 * 49);
  EXPECT_GT(stats.culled, 0) << "the top floors are above the view";
  // Background, the demo's shapes, the bricks near and far (rounded and plain).
  EXPECT_LE(stats.drawCalls, 8);
}

TEST_F(OffscreenRenderTest, FarBricksAreDrawnAsPlainBoxes) {
  const Mesh brick = MeshLibrary::Get().BevelBox({0.5f, 0.3f, 0.5f}, 0.04f);
  Scene& s = e.scenes().GetActiveScene();
  AddMesh(s, "Near", brick, {1, 1, 1, 1}, {0, 1, -4});
  AddMesh(s, "Far", brick, {1, 1, 1, 1}, {0, -25, 42});  // 60 units along the view
  AddMesh(s, "Behind", brick, {1, 1, 1, 1}, {0, 6, -20});
  e.Frame(1.0 / 60);
  offscreen->Render();
  EXPECT_EQ(offscreen->renderer().stats().simplified, 1);
  EXPECT_EQ(offscreen->renderer().stats().culled, 1);
}

// Turned copies of one brick (a ring, as the tower builds it) are one instanced group near and
// one far, and each is drawn turned, near or far: a bar turned along the view shows end-on.
TEST_F(OffscreenRenderTest, TurnedCopiesShareTheirSourcesDrawCallsAndStayTurned) {
  MeshLibrary& lib = MeshLibrary::Get();
  Scene& s = e.scenes().GetActiveScene();
  const Mesh bar = lib.BevelBox({3.f, 0.4f, 0.4f}, 0.05f);
  const Transform& eye = camera->transform();
  for (float distance : {8.f, 150.f}) {  // near, and far enough for the plain box
    for (int i = 0; i < 12; ++i) {
      const Mesh turned = lib.Reshaped(bar, "Ring", glm::rotate(glm::mat4(1.f), glm::radians(30.f * i), glm::vec3(0, 1, 0)));
      AddMesh(s, "Ring", turned, {0.2f, 0.9f, 0.3f, 1}, eye.position() + eye.forward() * distance);
    }
  }
  const int before = [&] {
    e.Frame(1.0 / 60);
    offscreen->Render();
    return offscreen->renderer().stats().drawCalls;
  }();
  EXPECT_EQ(offscreen->renderer().stats().simplified, 12);
  EXPECT_LE(before, 8);  // background, the demo's five shapes, the rings near and far
  // A bar seen along its length is a small square: a point beside its middle stays the ground's.
  const Mesh alongView = lib.Reshaped(bar, "AlongView", glm::rotate(glm::mat4(1.f), glm::radians(90.f), glm::vec3(0, 1, 0)));
  AddMesh(s, "Bar", alongView, {0.1f, 0.2f, 0.95f, 1}, {0, 3.f, -5.f});
  e.Frame(1.0 / 60);
  offscreen->Render();
  const auto pixels = offscreen->ReadPixels();
  const Pixel middle = At(pixels, glm::vec2(camera->WorldToScreenPoint({0, 3.f, -5.f})));
  const Pixel beside = At(pixels, glm::vec2(camera->WorldToScreenPoint({1.2f, 3.f, -5.f})));
  EXPECT_GT(middle.b, middle.r + 60);
  EXPECT_LT(beside.b, beside.r + 60) << "the bar is drawn unturned";
}

TEST_F(OffscreenRenderTest, RendererFreesWhatItMade) {
  const int before = GlResources::live();
  {
    OffscreenRenderer another(64, 64);
    another.Render();
    EXPECT_GT(GlResources::live(), before);
  }
  EXPECT_EQ(GlResources::live(), before);
}

}  // namespace

namespace {

TEST_F(OffscreenRenderTest, OverlayPaintsOverTheSceneInOrder) {
  int painted = 0;
  float measured = 0.f;
  OverlayCanvas::SetPainter([&](OverlayCanvas& canvas) {
    ++painted;
    EXPECT_EQ(canvas.size(), glm::vec2(540, 960));
    canvas.Rect({20, 20}, {500, 120}, {0.1f, 0.1f, 0.2f, 1}, 24);
    canvas.Rect({40, 40}, {80, 80}, {0.2f, 0.9f, 0.3f, 1}, 12);  // over the first
    canvas.Text("$12.5K", {270, 80}, 56, Colors::White, TextAlignment::Center, Colors::Black, 0.08f);
    measured = canvas.MeasureText("$12.5K", 56);
  });
  offscreen->Render();
  OverlayCanvas::SetPainter(nullptr);
  const auto pixels = offscreen->ReadPixels();
  EXPECT_EQ(painted, 1);
  EXPECT_GT(measured, 100.f);
  EXPECT_LT(measured, 300.f);
  const Pixel green = At(pixels, {80, 80});
  EXPECT_GT(green.g, 200);
  EXPECT_LT(green.r, 80);
  const Pixel panel = At(pixels, {480, 130});
  EXPECT_LT(panel.r, 40);
  EXPECT_GT(panel.b, panel.r);
  const Pixel corner = At(pixels, {21, 21});  // outside the rounded corner: the sky shows
  EXPECT_GT(corner.b, 200);
  if (const char* keep = std::getenv("TI_RENDER_TEST_PNG")) offscreen->Screenshot(keep);
}

// A radial fill (a cool-down ring) covers its share of the turn from its start, clockwise or not.
TEST_F(OffscreenRenderTest, RadialFillsCoverTheirShareOfTheTurn) {
  struct Case {
    float fill;
    float start;  // radians, 0 = up
    bool clockwise;
    glm::vec2 filled, empty;  // offsets from the square's centre
  };
  const Case cases[] = {
      {0.25f, 0.f, true, {40, -40}, {-40, -40}},        // a quarter from up, clockwise: the upper right
      {0.25f, 0.f, false, {-40, -40}, {40, -40}},       // anticlockwise: the upper left
      {0.25f, 1.5707964f, true, {40, 40}, {40, -40}},   // from the right, clockwise: the lower right
      {0.75f, 0.f, true, {-40, 40}, {-40, -40}},        // three quarters clockwise: all but the upper left
      {0.75f, 0.f, false, {40, 40}, {40, -40}},         // anticlockwise: all but the upper right
      {0.f, 0.f, true, {0, 0}, {0, -40}},               // empty: nothing drawn (filled is unchecked)
  };
  for (const Case& c : cases) {
    OverlayCanvas::SetPainter([&](OverlayCanvas& canvas) {
      OverlayCanvas::RectStyle style;
      style.radialFill = c.fill;
      style.radialStart = c.start;
      style.clockwise = c.clockwise;
      canvas.Rect({170, 380}, {200, 200}, {0.9f, 0.1f, 0.1f, 1}, 0.f, style);
    });
    offscreen->Render();
    OverlayCanvas::SetPainter(nullptr);
    const auto pixels = offscreen->ReadPixels();
    const glm::vec2 centre(270, 480);
    const Pixel in = At(pixels, centre + c.filled), out = At(pixels, centre + c.empty);
    EXPECT_GT(out.g, 60) << "fill " << c.fill << " start " << c.start << ": drawn where the fill has not reached";
    if (c.fill <= 0.f) continue;
    EXPECT_GT(in.r, 200) << "start " << c.start << (c.clockwise ? " clockwise" : " anticlockwise");
    EXPECT_LT(in.g, 60) << "start " << c.start;
  }
}

}  // namespace
