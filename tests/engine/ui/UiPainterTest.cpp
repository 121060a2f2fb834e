// What the painter hands the overlay: hierarchy order, nothing hidden or transparent, and
// models below a ModelSlot as lit meshes (checked on the overlay's own lists, no GL needed).
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OverlayCanvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ModelSlot.h"
#include "engine/ui/UiPainter.h"

using namespace ui_test;

namespace {

// Builds small widget trees on the fixture's canvas, paints them with UiPainter into an
// OverlayCanvas the test owns, and compares the lists that leaves. Painted starts the overlay
// afresh and reduces its vertices to one colour per rectangle, so each check has to call it again
// after changing the scene. No frame step is needed for a change of order, visibility or alpha to
// show. Only the model test steps, to let the slot's spin advance.
class UiPainterTest : public UiFixture {
 protected:
  Image& Flat(const std::string& name, glm::vec2 position, Color color, GameObject* parent = nullptr) {
    return Widget(name, {0.5f, 0.5f}, position, {40, 40}, parent).gameObject().AddComponent<Image>(Sprite{name, color});
  }
  // Colours of the rectangles painted, in order.
  std::vector<Color> Painted() {
    overlay.Begin({540, 960}, nullptr);
    UiPainter::Paint(overlay);
    std::vector<Color> colors;
    const auto& v = overlay.vertices();
    // Six vertices make one rectangle (two triangles), so three widgets give 18 vertices, read at
    // 0, 6 and 12.
    for (size_t i = 0; i < v.size(); i += 6) colors.push_back(v[i].color);
    return colors;
  }
  OverlayCanvas overlay;
  const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
};

TEST_F(UiPainterTest, NodesDrawBeforeTheirChildrenAndSiblingsInOrder) {
  Image& a = Flat("a", {0, 0}, red);
  Flat("a_child", {0, 0}, green, &a.gameObject());
  Flat("b", {0, 0}, blue);
  EXPECT_EQ(Painted(), (std::vector<Color>{red, green, blue}));
  // The child moves along with its parent, so green still follows red.
  a.rectTransform()->SetAsLastSibling();
  EXPECT_EQ(Painted(), (std::vector<Color>{blue, red, green}));
}

TEST_F(UiPainterTest, HiddenAndTransparentSubtreesAreNotDrawnAndGroupsFade) {
  Image& a = Flat("a", {0, 0}, red);
  Flat("a_child", {0, 0}, green, &a.gameObject());
  Image& b = Flat("b", {0, 0}, blue);
  b.gameObject().SetActive(false);
  EXPECT_EQ(Painted().size(), 2u);
  auto& group = a.gameObject().AddComponent<CanvasGroup>();
  // Blue is already inactive, so an empty list proves the group hides both its own widget and the
  // child.
  group.alpha = 0.f;
  EXPECT_TRUE(Painted().empty());
  group.alpha = 0.5f;
  const auto colors = Painted();
  ASSERT_EQ(colors.size(), 2u);
  // The child's own alpha of 1 is multiplied by the group's 0.5 on its parent.
  EXPECT_FLOAT_EQ(colors[1].a, 0.5f);
  canvas->sortingOrder = 3;
  canvas->SetEnabled(false);
  EXPECT_TRUE(Painted().empty());
}

TEST_F(UiPainterTest, ASortingOrderAboveDrawsLater) {
  Flat("a", {0, 0}, red);
  GameObject& top = engine.scenes().GetActiveScene().CreateObject("Top");
  top.AddComponent<Canvas>().sortingOrder = 5;
  Flat("b", {0, 0}, blue, &top);
  // 9 beats Top's 5, so the canvas made first is painted last.
  canvas->sortingOrder = 9;
  EXPECT_EQ(Painted(), (std::vector<Color>{blue, red}));
}

// Unit boxes centred at x = -1 and 1 reach from -1.5 to 1.5, with centres 2 apart.
Prefab TwoBoxes() {
  return {"Boxes", [](GameObject& root) {
            for (float x : {-1.f, 1.f}) {
              GameObject& box = root.CreateChild("box");
              box.transform().SetLocalPosition({x, 0, 0});
              box.AddComponent<MeshRenderer>(MeshLibrary::Get().Box(), Material{"Box", {1, 0.5f, 0, 1}});
            }
          }};
}

TEST_F(UiPainterTest, AModelSlotPaintsItsModelBetweenTheWidgetsAroundIt) {
  Flat("under", {0, 0}, red);
  ModelSlot& slot = Widget("slot", {0.5f, 0.5f}, {0, 0}, {200, 100}).gameObject().AddComponent<ModelSlot>();
  Flat("over", {0, 0}, blue);
  slot.Show(TwoBoxes());
  slot.spin = true;
  Step(30);
  EXPECT_TRUE(slot.hasPrefab());
  EXPECT_EQ(slot.prefab().name, "Boxes");
  EXPECT_NEAR(slot.spinAngle(), 30.f, 0.01f);  // 60 degrees a second of real time
  for (const auto& child : slot.model()->children()) EXPECT_EQ(child->layer(), OverlayCanvas::kInterfaceLayer);

  Painted();
  ASSERT_EQ(overlay.models().size(), 2u);
  // No rectangle lies between the two boxes, so they share one run.
  ASSERT_EQ(overlay.modelRuns().size(), 1u);
  EXPECT_EQ(overlay.modelRuns()[0].vertexStart, 6u) << "after the rectangle under it, before the one over it";
  // Fitted: the pair (3 x 1 x 1 units) spans the 100-unit height with its bounding sphere,
  // centred on the slot, counted from the bottom-left corner.
  glm::vec3 mid(0.f);
  // Column 3 of a matrix is its translation; half of each of the two adds up to their midpoint.
  for (const auto& m : overlay.models()) mid += glm::vec3(m.model[3]) * 0.5f;
  EXPECT_NEAR(mid.x, 270.f, 0.01f);
  EXPECT_NEAR(mid.y, 480.f, 0.01f);
  const float gap = glm::length(glm::vec3(overlay.models()[0].model[3] - overlay.models()[1].model[3]));
  // The sphere's diameter is sqrt(9 + 1 + 1), about 3.32, so the scale is about 30.2 and the gap
  // about 60.3. A length ignores rotation, so the spin doesn't matter.
  EXPECT_NEAR(gap, 2.f * 100.f / std::sqrt(11.f), 0.01f);

  slot.Clear();
  EXPECT_FALSE(slot.hasPrefab());
  Painted();
  EXPECT_TRUE(overlay.models().empty());
}

}  // namespace
