// Filled images: the amount is kept in 0..1, tweens move it with game time, and the painter
// draws only the filled share (checked on the overlay's own vertices, no GL needed).
#include <gtest/gtest.h>

#include <algorithm>

#include "UiFixture.h"
#include "engine/render/OverlayCanvas.h"
#include "engine/ui/UiPainter.h"

using namespace ui_test;

namespace {

// Tests how much of a filled image is painted and how its amount changes over time. Painted runs
// the real painter into an overlay held in memory and reduces the vertices to a bounding box,
// which the tests compare with the bar's rectangle, x 100..300 and y 100..140. The tween tests
// step frames instead and read the amount back from the image.
class ImageFillTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    bar = &Widget("bar", {0, 1}, {100, -100}, {200, 40}).gameObject().AddComponent<Image>(
        Sprite{"bar", {0.3f, 0.9f, 0.4f, 1}, 0.f});
    bar->type = Image::Type::Filled;
  }
  // The horizontal and vertical extent of what the painter drew for the bar (x0, y0, x1, y1).
  glm::vec4 Painted() {
    OverlayCanvas overlay;
    overlay.Begin({540, 960}, nullptr);
    UiPainter::Paint(overlay);
    // The box starts inside out so that the first vertex sets all four sides. With no vertices it
    // stays that way, so a test for an empty result must read drawn instead.
    glm::vec4 box(1e9f, 1e9f, -1e9f, -1e9f);
    for (const auto& v : overlay.vertices()) {
      box.x = std::min(box.x, v.position.x);
      box.y = std::min(box.y, v.position.y);
      box.z = std::max(box.z, v.position.x);
      box.w = std::max(box.w, v.position.y);
    }
    drawn = overlay.vertices().size();
    return box;
  }
  Image* bar = nullptr;
  size_t drawn = 0;
};

TEST_F(ImageFillTest, AHorizontalFillDrawsItsShareFromTheOrigin) {
  bar->SetFillAmount(0.25f);
  glm::vec4 box = Painted();
  // The bar's outer edge is drawn half a pixel outside its rectangle, at 99.5, while the cut edge
  // lies exactly at the share: 100 + 0.25 * 200 = 150.
  EXPECT_NEAR(box.x, 100 - 0.5f, 1e-3f);
  EXPECT_NEAR(box.z, 150, 1e-3f);  // a quarter of 200
  bar->fillOrigin = Image::FillOrigin::Right;
  box = Painted();
  // Filled from the right, the quarter spans 300 - 50 = 250 up to the outer edge at 300.5.
  EXPECT_NEAR(box.x, 250, 1e-3f);
  EXPECT_NEAR(box.z, 300.5f, 1e-3f);
}

TEST_F(ImageFillTest, AVerticalFillGrowsFromTheBottom) {
  bar->fillMethod = Image::FillMethod::Vertical;
  bar->fillOrigin = Image::FillOrigin::Bottom;
  bar->SetFillAmount(0.5f);
  const glm::vec4 box = Painted();
  EXPECT_NEAR(box.y, 120, 1e-3f);  // the lower half of 100..140
  EXPECT_NEAR(box.w, 140.5f, 1e-3f);
}

TEST_F(ImageFillTest, AnEmptyFillDrawsNothingAndAmountsStayInRange) {
  bar->SetFillAmount(-3.f);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.f);
  Painted();
  EXPECT_EQ(drawn, 0u);
  bar->SetFillAmount(7.f);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1.f);
  // NaN fails every ordered comparison, so an ordinary clamp could let it through; here it must
  // become 0.
  bar->SetFillAmount(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.f);
}

TEST_F(ImageFillTest, ARadialFillPassesItsShareToTheOverlay) {
  bar->fillMethod = Image::FillMethod::Radial360;
  bar->fillOrigin = Image::FillOrigin::Right;
  bar->fillClockwise = false;
  bar->SetFillAmount(0.4f);
  OverlayCanvas overlay;
  overlay.Begin({540, 960}, nullptr);
  UiPainter::Paint(overlay);
  // An assertion that ends the test, because front() on an empty vector is undefined.
  ASSERT_FALSE(overlay.vertices().empty());
  const glm::vec4 effect = overlay.vertices().front().effect;
  // The vertex carries the share in y, the start angle in z, a quarter turn for Right, and the
  // direction in w, -1 for counterclockwise.
  EXPECT_FLOAT_EQ(effect.y, 0.4f);
  EXPECT_NEAR(effect.z, 3.14159265f / 2, 1e-5f);
  EXPECT_FLOAT_EQ(effect.w, -1.f);
}

TEST_F(ImageFillTest, AFillTweenFollowsGameTime) {
  bar->SetFillAmount(1.f);
  bar->DOFillAmount(0.f, 1.f).SetEase(Ease::Linear);
  Step(30);
  // Thirty frames are half of the one-second tween; the tolerance is a little more than one
  // frame's change of 1/60.
  EXPECT_NEAR(bar->fillAmount(), 0.5f, 0.02f);
  Time::SetTimeScale(0.f);
  Step(30);
  EXPECT_NEAR(bar->fillAmount(), 0.5f, 0.02f) << "a frozen game holds its timers";
  Time::SetTimeScale(1.f);
  // Thirty frames remain, and one more covers rounding in the summed frame times.
  Step(31);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.f);
}

TEST_F(ImageFillTest, TweensOutlivingTheirWidgetWriteNothing) {
  // Taken before the destroy, because bar must not be used once the component is gone.
  GameObject& object = bar->gameObject();
  bar->DOFillAmount(0.f, 1.f);
  bar->DOFade(0.f, 1.f);
  GameObject::Destroy(bar);  // the component alone: its object, which owns the tweens, lives on
  Step(90);
  EXPECT_EQ(object.GetComponent<Image>(), nullptr);
}

TEST_F(ImageFillTest, GreyMaterialDesaturatesAndNormalRestores) {
  // The sprite's channels differ (0.3, 0.9, 0.4), so equal channels later can only come from the
  // grey material.
  const Color normal = bar->DrawnColor();
  bar->SetMaterial(UiMaterial::Grey);
  const Color grey = bar->DrawnColor();
  EXPECT_NEAR(grey.r, grey.g, 1e-4f);
  EXPECT_NEAR(grey.g, grey.b, 1e-4f);
  bar->SetMaterial(UiMaterial::Normal);
  EXPECT_EQ(bar->DrawnColor(), normal);
}

}  // namespace
