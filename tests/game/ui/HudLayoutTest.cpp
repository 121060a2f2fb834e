// The HUD laid out and drawn on the reference phone and on a tall one: every control on the
// screen, none on top of another, and the picture showing their faces (drawing is skipped
// where EGL is missing). TI_HUD_PNG_DIR=folder keeps the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "HudFixture.h"
#include "engine/input/Input.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/Renderer.h"
#include "game/fleet/LevelManager.h"

namespace test {
namespace {

struct Pixel {
  int r, g, b;
};

class HudLayoutTest : public HudFixture, public ::testing::WithParamInterface<glm::ivec2> {
 protected:
  void SetUp() override {
    size = GetParam();
    engine::Screen::SetSize(size.x, size.y);
  }
  void TearDown() override {
    HudFixture::TearDown();
    engine::Screen::SetSize(engine::Screen::kReferenceWidth, engine::Screen::kReferenceHeight);
  }

  // A busy moment: an earlier map with its rows open, one upgrade blocked by routes, one on
  // offer for free, the idle hint up.
  void LaunchBusyMap() {
    LaunchMap({.map = 3, .maxReachedLevel = 5, .otherMapRates = {{1, 1.5f}, {2, 12}, {4, 300}, {5, 4500}}});
    game::LevelManager::Instance()->ShouldMergeButtonActive = false;
    game::LevelManager::Instance()->IsRouteLock = true;
    Press("income_dropdown_down");
    Advance(15.5);
    // Set after the wait: the earlier maps pay too. Enough for a turret, not for a route.
    Global().CurrentMoney = 5000;
    game::EventManager::OpenIncrementalOffer.Raise(true);
    Redraw();
    session->Frames(40);  // the free button's entrance plays out
  }

  static engine::ScreenRect RectOf(const std::string& name) {
    return Find(name)->GetComponent<engine::RectTransform>()->worldRect();
  }
  static bool Overlap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  }
  Pixel At(const std::vector<uint8_t>& rgba, glm::vec2 p) const {
    const size_t i = (size_t(p.y) * size.x + size_t(p.x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }

  glm::ivec2 size;
};

TEST_P(HudLayoutTest, EveryControlIsOnTheScreenAndClearOfTheOthers) {
  LaunchBusyMap();
  const std::vector<std::string> controls = {
      "money_pill",   "level_box", "privacy",          "vibration_row",    "leaderboard",     "turret_screen",
      "previous_map", "next_map",  "income_row_map_1", "income_row_map_5", "income_dropdown", "add_turret",
      "add_route",    "merge",     "income",           "free_add_route",   "tap_to_speed"};
  for (const std::string& name : controls) {
    ASSERT_TRUE(Shown(name)) << name;
    const engine::ScreenRect r = RectOf(name);
    EXPECT_GE(r.x, 0.f) << name;
    EXPECT_GE(r.y, 0.f) << name;
    EXPECT_LE(r.x + r.width, float(size.x)) << name;
    EXPECT_LE(r.y + r.height, float(size.y)) << name;
  }
  for (size_t i = 0; i < controls.size(); ++i)
    for (size_t j = i + 1; j < controls.size(); ++j)
      EXPECT_FALSE(Overlap(RectOf(controls[i]), RectOf(controls[j]))) << controls[i] << " and " << controls[j];

  // The top bar hugs the top and the upgrades the bottom, whatever the height.
  const float scale = size.x / 540.f;
  EXPECT_LT(RectOf("money_pill").y, 30.f * scale);
  EXPECT_GT(RectOf("add_turret").y + RectOf("add_turret").height, size.y - 40.f * scale);
}

TEST_P(HudLayoutTest, ThePictureShowsTheHud) {
  LaunchBusyMap();
  engine::OffscreenRenderer offscreen(size.x, size.y);
  if (!offscreen.valid()) GTEST_SKIP() << "no EGL / GLES 3 here";
  engine::Renderer* previous = engine::Renderer::Current();
  engine::Renderer::SetCurrent(&offscreen.renderer());
  offscreen.Render();
  const auto pixels = offscreen.ReadPixels();
  const float s = size.x / 540.f;

  const auto besideTheText = [&](const std::string& name) {
    const engine::ScreenRect r = RectOf(name);
    return glm::vec2(r.x + 7.f * s, r.center().y);
  };
  const Pixel turret = At(pixels, besideTheText("add_turret"));
  EXPECT_GT(turret.b, 200) << "an affordable Add Turret is blue";
  EXPECT_LT(turret.r, turret.b - 80);
  const Pixel route = At(pixels, besideTheText("add_route"));
  EXPECT_LT(std::abs(route.r - route.b), 60) << "an unaffordable Add Route is grey";
  const engine::ScreenRect freeRect = RectOf("free_add_route");
  const Pixel free = At(pixels, {freeRect.x + freeRect.width - 9.f * s, freeRect.center().y + 6.f * s});
  EXPECT_GT(free.r, 200) << "the free offer is pink";
  EXPECT_LT(free.g, 160);
  const Pixel pill = At(pixels, RectOf("money_pill").center() + glm::vec2(80.f * s, 20.f * s));
  EXPECT_LT(pill.r + pill.g + pill.b, 300) << "the money pill is dark";

  const std::string file = "hud-" + std::to_string(size.x) + "x" + std::to_string(size.y) + ".png";
  const char* keep = std::getenv("TI_HUD_PNG_DIR");
  EXPECT_TRUE(offscreen.Screenshot(std::filesystem::path(keep ? keep : ::testing::TempDir()) / file));
  engine::Renderer::SetCurrent(previous);
}

INSTANTIATE_TEST_SUITE_P(Phones, HudLayoutTest, ::testing::Values(glm::ivec2(540, 960), glm::ivec2(1080, 2340)),
                         [](const auto& info) {
                           return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
}  // namespace test
