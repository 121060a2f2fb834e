// Anchors, pivots and canvas scaling give the screen rectangles the painter and hit test use.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/UiPointerQuery.h"

using namespace ui_test;

namespace {

// Verifies the path from anchors, pivot, offset and size to a rectangle in screen pixels. The
// parameterised cases set one widget's fields on a given screen size and compare worldRect with
// Expect, which is measured from the top left with y down. The nesting tests build small
// hierarchies to cover inherited scale, parents without a RectTransform, the canvas scale modes
// and the sibling order that decides which widget is hit.
struct Expect {
  float x, y, w, h;
};

// Compares side by side with a hundredth of a pixel of slack, since scaling leaves rounding in the
// floats.
void ExpectRect(const ScreenRect& r, Expect e) {
  EXPECT_NEAR(r.x, e.x, 0.01f);
  EXPECT_NEAR(r.y, e.y, 0.01f);
  EXPECT_NEAR(r.width, e.w, 0.01f);
  EXPECT_NEAR(r.height, e.h, 0.01f);
}

// Position and size are in canvas units with y up; rect is in screen pixels with y down. Size is
// added to the span between the anchors, so -40 on a full 540 stretch gives 500. For
// BottomCentreTallPhone, scale 2 turns 300 x 100 into 600 x 200, x is (1080 - 600) / 2 = 240, and
// y is 2340 - 40 * 2 - 200 = 2060. A pivot of 0.75 in y leaves a quarter of the height above the
// pivot point: 480 - 10 = 470.
struct LayoutCase {
  const char* name;
  glm::ivec2 screen;
  glm::vec2 anchorMin, anchorMax, pivot, position, size;
  Expect rect;
};

class RectLayoutTest : public UiFixture, public ::testing::WithParamInterface<LayoutCase> {};

// On 1080 x 2340 the canvas is scale 2 and 540 x 1170 units: the top and bottom anchors move
// apart (the extra 210 units split between them) while widths stay those of the reference.
const LayoutCase kCases[] = {
    {"TopLeftCorner", {540, 960}, {0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 80}, {20, 30, 200, 80}},
    {"TopLeftCornerTallPhone", {1080, 2340}, {0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 80}, {40, 60, 400, 160}},
    {"BottomCentre", {540, 960}, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40}, {300, 100}, {120, 820, 300, 100}},
    {"BottomCentreTallPhone", {1080, 2340}, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40}, {300, 100}, {240, 2060, 600, 200}},
    {"CentredPivotOffCentre", {540, 960}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {10, 0}, {100, 40}, {255, 470, 100, 40}},
    {"StretchedTopBar", {540, 960}, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-40, 120}, {20, 0, 500, 120}},
    {"StretchedTopBarTallPhone", {1080, 2340}, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-40, 120}, {40, 0, 1000, 240}},
    {"FullScreenTallPhone", {1080, 2340}, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1080, 2340}},
    {"LandscapeFitsTheHeight", {1920, 1080}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {540, 960}, {656.25f, 0, 607.5f, 1080}},
};

TEST_P(RectLayoutTest, AnchorsAndPivotPlaceTheRectangle) {
  const LayoutCase& c = GetParam();
  // LandscapeFitsTheHeight takes the smaller ratio, 1080 / 960 = 1.125 rather than 1920 / 540, so
  // 540 units become 607.5 pixels centred in 1920.
  Screen::SetSize(c.screen.x, c.screen.y);
  RectTransform& rt = RectTransform::Create(*canvasObject, "w");
  rt.anchorMin = c.anchorMin;
  rt.anchorMax = c.anchorMax;
  rt.pivot = c.pivot;
  rt.anchoredPosition = c.position;
  rt.sizeDelta = c.size;
  Step();
  ExpectRect(rt.worldRect(), c.rect);
}

INSTANTIATE_TEST_SUITE_P(Screens, RectLayoutTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

using RectNestingTest = UiFixture;

TEST_F(RectNestingTest, ChildrenFollowTheirParentAndItsTransformScale) {
  RectTransform& panel = Widget("panel", {0.5f, 0.5f}, {0, 0}, {400, 200});
  // The two offsets inset opposite corners by 10 units, leaving 380 x 180 of the panel's 400 x
  // 200.
  RectTransform& inner = RectTransform::Create(panel.gameObject(), "inner").Stretch({10, 10}, {-10, -10});
  RectTransform& badge = Widget("badge", {1, 1}, {0, 0}, {40, 40}, &inner.gameObject());
  ExpectRect(panel.worldRect(), {70, 380, 400, 200});
  ExpectRect(inner.worldRect(), {80, 390, 380, 180});
  ExpectRect(badge.worldRect(), {420, 390, 40, 40});  // tucked into the inner rectangle's top-right corner

  // The Transform's scale shrinks the panel and all below it about the panel's pivot;
  // its local position moves them (y up), as position tweens do.
  panel.transform().SetLocalScale({0.5f, 0.5f, 1.f});
  panel.transform().SetLocalPosition({0.f, 100.f, 0.f});
  ExpectRect(panel.worldRect(), {170, 330, 200, 100});
  // The badge's left edge lay 150 right of the pivot at 270 and its top 90 above 480. Halved,
  // these give 345 and 435, and the move of 100 up, itself not halved, gives 335.
  ExpectRect(badge.worldRect(), {345, 335, 20, 20});
}

TEST_F(RectNestingTest, PlainHolderObjectsStretchOverTheirParent) {
  RectTransform& panel = Widget("panel", {0, 0}, {0, 0}, {200, 100});
  GameObject& holder = panel.gameObject().CreateChild("holder");  // no RectTransform
  // The leaf stretches over the holder, which has no rectangle of its own and so must pass on the
  // panel's: 200 x 100 at the bottom left, 960 - 100 = 860 from the top.
  RectTransform& leaf = RectTransform::Create(holder, "leaf").Stretch();
  ExpectRect(leaf.worldRect(), {0, 860, 200, 100});
}

TEST_F(RectNestingTest, MatchWidthKeepsTheReferenceWidthOnAnyScreen) {
  canvas->screenMatchMode = Canvas::ScreenMatchMode::MatchWidthOrHeight;
  // 0 follows the width alone, 1080 / 540 = 2, and 1 the height alone, 2340 / 960 = 2.4375.
  canvas->matchWidthOrHeight = 0.f;
  Screen::SetSize(1080, 2340);
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.f);
  canvas->matchWidthOrHeight = 1.f;
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2340.f / 960.f);
  canvas->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.f);
}

TEST_F(RectNestingTest, SiblingIndexIsTheTransformsAndDecidesWhatIsOnTop) {
  RectTransform& a = Widget("a", {0.5f, 0.5f}, {0, 0}, {100, 100});
  RectTransform& b = Widget("b", {0.5f, 0.5f}, {0, 0}, {100, 100});
  a.gameObject().AddComponent<Image>();
  b.gameObject().AddComponent<Image>();
  // Both images cover the same square, so order alone decides: b was created later and lies on
  // top.
  EXPECT_EQ(UiPointerQuery::Raycast({270, 480}), &b.gameObject());
  a.SetAsLastSibling();
  EXPECT_EQ(a.GetSiblingIndex(), 1);
  EXPECT_EQ(UiPointerQuery::Raycast({270, 480}), &a.gameObject());
  a.SetAsFirstSibling();
  EXPECT_EQ(UiPointerQuery::Raycast({270, 480}), &b.gameObject());
}

}  // namespace
