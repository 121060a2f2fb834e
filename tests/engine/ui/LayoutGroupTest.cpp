// Layout groups line their active children up inside padding, with spacing and alignment.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace ui_test;

namespace {

// Checks where layout groups put three 60 x 40 children of a 500 x 200 panel. Panel builds the
// widgets and adds the group under test; the test then sets the group's fields and lets a Step or
// a direct Rebuild place the children. Results are read as screen rectangles, with y growing
// downwards from the top.
class LayoutGroupTest : public UiFixture {
 protected:
  // A 500 x 200 panel at the screen's centre (x 20..520, y 380..580) with three children.
  template <class Group>
  Group& Panel() {
    panel = &Widget("panel", {0.5f, 0.5f}, {0, 0}, {500, 200}).gameObject();
    Group& g = panel->AddComponent<Group>();
    // All three start at the panel's centre, so any spread between them comes from the group.
    for (int i = 0; i < 3; ++i) kids[i] = &Widget("kid" + std::to_string(i), {0.5f, 0.5f}, {0, 0}, {60, 40}, panel);
    return g;
  }
  GameObject* panel = nullptr;
  RectTransform* kids[3] = {};
};

TEST_F(LayoutGroupTest, ARowFromTheLeftWithPaddingAndSpacing) {
  auto& row = Panel<HorizontalLayoutGroup>();
  // The first two values pad the sides and the last two the top and bottom, as the 10 in x and the
  // 20 in y below show.
  row.padding = {10, 10, 20, 20};
  row.spacing = 5;
  Step();
  for (int i = 0; i < 3; ++i) {
    const ScreenRect r = kids[i]->worldRect();
    // Each child advances by its width plus the spacing, 60 + 5, giving 30, 95 and 160.
    EXPECT_FLOAT_EQ(r.x, 20 + 10 + i * 65.f) << i;
    EXPECT_FLOAT_EQ(r.y, 380 + 20);
    EXPECT_FLOAT_EQ(r.width, 60);
  }
}

TEST_F(LayoutGroupTest, AlignmentPlacesTheLineAndSkipsHiddenChildren) {
  auto& row = Panel<HorizontalLayoutGroup>();
  row.childAlignment = TextAnchor::LowerRight;
  row.spacing = 10;
  kids[2]->gameObject().SetActive(false);
  Step();
  EXPECT_FLOAT_EQ(kids[1]->worldRect().x, 520 - 60);
  // The hidden child takes neither a slot nor a gap: two children and one space make 60 + 10 + 60
  // = 130, measured back from the right edge at 520.
  EXPECT_FLOAT_EQ(kids[0]->worldRect().x, 520 - 130);
  EXPECT_FLOAT_EQ(kids[0]->worldRect().y, 580 - 40);
  kids[2]->gameObject().SetActive(true);
  row.childAlignment = TextAnchor::MiddleCenter;
  row.Rebuild();  // at once, for a caller that reads positions in the same frame
  // With the third child shown again the line is 200 wide, so it starts at 270 - 100 = 170.
  EXPECT_FLOAT_EQ(kids[0]->worldRect().x, 270 - (3 * 60 + 2 * 10) / 2.f);
  EXPECT_FLOAT_EQ(kids[0]->worldRect().y, 480 - 20);
}

TEST_F(LayoutGroupTest, AColumnTopDownThatFollowsSiblingOrder) {
  auto& column = Panel<VerticalLayoutGroup>();
  column.spacing = 4;
  column.childAlignment = TextAnchor::UpperCenter;
  // Moves the child made last to the front, so creation order and sibling order differ and only
  // the latter gives 380, 424 and 468.
  kids[2]->SetAsFirstSibling();
  Step();
  EXPECT_FLOAT_EQ(kids[2]->worldRect().y, 380);
  EXPECT_FLOAT_EQ(kids[0]->worldRect().y, 380 + 44);
  EXPECT_FLOAT_EQ(kids[1]->worldRect().y, 380 + 88);
  EXPECT_FLOAT_EQ(kids[1]->worldRect().x, 270 - 30);
}

TEST_F(LayoutGroupTest, ControlledChildrenShareTheLineAndFillTheCrossAxis) {
  auto& row = Panel<HorizontalLayoutGroup>();
  row.padding = {10, 10, 10, 10};
  row.spacing = 20;
  row.childControlWidth = row.childControlHeight = true;
  Step();
  for (int i = 0; i < 3; ++i) {
    const ScreenRect r = kids[i]->worldRect();
    // Padding leaves 500 - 20 = 480, the two gaps take 40, and each child gets a third of 440,
    // about 146.67, in place of its own 60.
    EXPECT_FLOAT_EQ(r.width, (480 - 40) / 3.f);
    EXPECT_FLOAT_EQ(r.height, 180);
    EXPECT_FLOAT_EQ(r.x, 30 + i * ((480 - 40) / 3.f + 20));
  }
}

TEST_F(LayoutGroupTest, ForceExpandSpreadsFixedSizeChildrenOverTheLine) {
  auto& row = Panel<HorizontalLayoutGroup>();
  // The children's widths are not controlled here, so the spare room widens the slots: the centres
  // fall at about 103.33, 270 and 436.67.
  row.childForceExpandWidth = true;
  row.childAlignment = TextAnchor::MiddleCenter;
  Step();
  // Three equal slots of 500 / 3, each child centred in its own.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(kids[i]->worldRect().center().x, 20 + (i + 0.5f) * 500 / 3.f, 1e-3f) << i;
}

}  // namespace
