// The interface hit test: the topmost active raycast target answers, and the same answer is
// the engine input's "is the pointer over the interface".
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPointerQuery.h"

using namespace ui_test;

namespace {

// Stacks two centred images, a large one and a small one over it, then changes the tree and asks
// which object a point hits. Points are screen pixels counted from the top-left with y down, while
// anchors and widget positions count y upwards. Most tests call UiPointerQuery directly; those
// that go through Input put a finger down and step a frame first. HitPassTest reuses the same pair
// for a table of ways to take the front one out.
class UiPointerQueryTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    back = &Widget("back", {0.5f, 0.5f}, {0, 0}, {300, 300}).gameObject();
    back->AddComponent<Image>();
    // Made after back, so it is the later sibling and lies on top.
    front = &Widget("front", {0.5f, 0.5f}, {0, 0}, {100, 100}).gameObject();
    front->AddComponent<Image>();
  }
  // At 540 x 960, front covers x 220 to 320 and back 120 to 420; 270 is in both, 150 only in back.
  static constexpr glm::vec2 kCentre{270, 480};  // inside both
  static constexpr glm::vec2 kEdge{150, 480};    // inside back only
  GameObject* back = nullptr;
  GameObject* front = nullptr;
};

TEST_F(UiPointerQueryTest, TheLaterSiblingIsOnTopAndOnlyWhereItIs) {
  EXPECT_EQ(UiPointerQuery::Raycast(kCentre), front);
  EXPECT_EQ(UiPointerQuery::Raycast(kEdge), back);
  EXPECT_EQ(UiPointerQuery::Raycast({10, 10}), nullptr);
}

TEST_F(UiPointerQueryTest, AChildIsOverItsParentEvenWhenTheParentIsLater) {
  GameObject& icon = Widget("icon", {0.5f, 0.5f}, {0, 0}, {20, 20}, back).gameObject();
  icon.AddComponent<Image>();
  back->transform().SetSiblingIndex(1);  // back and its icon now draw after front
  EXPECT_EQ(UiPointerQuery::Raycast(kCentre), &icon);
  // x = 300 is past the icon's edge at 280 but still inside front, so this shows back itself now
  // lies over front.
  EXPECT_EQ(UiPointerQuery::Raycast(kCentre + glm::vec2(30, 0)), back);
}

struct PassCase {
  const char* name;
  // A plain function pointer is enough because the lambdas in the table capture nothing.
  void (*hideFront)(GameObject& front);
};

class HitPassTest : public UiPointerQueryTest, public ::testing::WithParamInterface<PassCase> {};

const PassCase kPassCases[] = {
    {"Inactive", [](GameObject& f) { f.SetActive(false); }},
    {"NotARaycastTarget", [](GameObject& f) { f.GetComponent<Image>()->raycastTarget = false; }},
    {"ImageDisabled", [](GameObject& f) { f.GetComponent<Image>()->SetEnabled(false); }},
    {"GroupLetsThrough", [](GameObject& f) { f.AddComponent<CanvasGroup>().blocksRaycasts = false; }},
    {"ParentInactive",
     [](GameObject& f) {
       // Front's own active flag stays true here; only its new parent is off, so the query has to
       // respect ancestors.
       GameObject& holder = f.transform().parent()->gameObject().CreateChild("holder");
       f.transform().SetParent(&holder.transform(), false);
       holder.SetActive(false);
     }},
};

TEST_P(HitPassTest, AHiddenOrNonTargetWidgetDoesNotBlock) {
  GetParam().hideFront(*front);
  EXPECT_EQ(UiPointerQuery::Raycast(kCentre), back);
}

INSTANTIATE_TEST_SUITE_P(Widgets, HitPassTest, ::testing::ValuesIn(kPassCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiPointerQueryTest, LabelsAreNotTargetsUnlessAsked) {
  // The label covers both images and is the last sibling, so only its target flag decides whether
  // it answers.
  Text& label = Widget("label", {0.5f, 0.5f}, {0, 0}, {400, 400}).gameObject().AddComponent<Text>("$1.5K");
  EXPECT_EQ(UiPointerQuery::Raycast(kCentre), front);
  label.raycastTarget = true;
  EXPECT_EQ(UiPointerQuery::Raycast(kCentre), &label.gameObject());
}

TEST_F(UiPointerQueryTest, AHigherSortingOrderCanvasWinsAndADisabledCanvasIsOut) {
  GameObject& popupRoot = engine.scenes().GetActiveScene().CreateObject("Popup");
  Canvas& popup = popupRoot.AddComponent<Canvas>();
  popup.sortingOrder = 10;
  GameObject& dim = RectTransform::Create(popupRoot, "dim").Stretch().gameObject();
  dim.AddComponent<Image>().color = {0, 0, 0, 0.5f};
  EXPECT_EQ(UiPointerQuery::Raycast(kCentre), &dim);
  popup.sortingOrder = -1;
  EXPECT_EQ(UiPointerQuery::Raycast(kCentre), front);
  // Back on top first, so that only the disabled canvas can explain the miss.
  popup.sortingOrder = 10;
  popup.SetEnabled(false);
  EXPECT_EQ(UiPointerQuery::Raycast(kCentre), front);
}

TEST_F(UiPointerQueryTest, TheInputsOverInterfaceHookAnswersForTheMouseAndEachFinger) {
  engine.input().PointerDown(0, kCentre);
  engine.input().PointerDown(1, {10, 10});
  Step();
  EXPECT_TRUE(Input::IsPointerOverUI());
  EXPECT_TRUE(Input::IsPointerOverUI(0));
  EXPECT_FALSE(Input::IsPointerOverUI(1));
  // Outside back, which ends at x = 420 and y = 630.
  engine.input().PointerMove(0, {530, 950});
  Step();
  EXPECT_FALSE(Input::IsPointerOverUI());
  // The finger returns to the centre with the canvas still enabled: a canvas without an active
  // target doesn't count.
  front->SetActive(false);
  back->SetActive(false);
  engine.input().PointerMove(0, kCentre);
  Step();
  EXPECT_FALSE(Input::IsPointerOverUI());
}

TEST_F(UiPointerQueryTest, WithNoCanvasLeftNothingIsOverTheInterface) {
  canvas->SetEnabled(false);
  EXPECT_FALSE(UiPointerQuery::IsPointerOverUI(kCentre));
  engine.input().PointerDown(0, kCentre);
  Step();
  EXPECT_FALSE(Input::IsPointerOverUI());
  // No frame is stepped after this, so the answer must be worked out when asked, not kept from the
  // last frame.
  canvas->SetEnabled(true);
  EXPECT_TRUE(Input::IsPointerOverUI());
}

TEST_F(UiPointerQueryTest, OnATallPhoneTheHitFollowsTheScaledLayout) {
  Screen::SetSize(1080, 2340);
  // In pixels the widget covers x 900 to 1060 and y 2160 to 2320, so 1061, 2321 is just outside.
  GameObject& corner = Widget("corner", {1, 0}, {-10, 10}, {80, 80}).gameObject();
  corner.AddComponent<Image>();
  // 80 units at scale 2, 10 units in from the corner.
  EXPECT_EQ(UiPointerQuery::Raycast({1080 - 20 - 160, 2340 - 20 - 160}), &corner);  // its top-left pixel
  EXPECT_EQ(UiPointerQuery::Raycast({1080 - 19, 2340 - 19}), nullptr);            // just past its bottom-right
  EXPECT_EQ(UiPointerQuery::Raycast({540, 1170}), front);
}

}  // namespace
