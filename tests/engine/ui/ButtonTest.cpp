// Presses through the engine's input: a press and release over the same interactable button
// clicks it once; anything else does not.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRegistry.h"

using namespace ui_test;

namespace {

// Drives two buttons on one canvas with simulated pointers and counts their clicks. Down, Move, Up
// and Tap feed positions in screen pixels, and the counters handed to MakeButton record what each
// button reported. The later tests look buttons up by name through UiRegistry, which returns a
// pressable button or writes the reason why there is none. Both buttons are made afresh in SetUp,
// so state changed on them does not carry over between tests.
class ButtonTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    ok = &MakeButton("ok", {0.5f, 0.5f}, {0, 0}, {200, 100}, okClicks);
    // Canvas offsets point up while screen y points down: -200 puts this button's centre at 480 +
    // 200 = 680, the y of kOther.
    other = &MakeButton("other", {0.5f, 0.5f}, {0, -200}, {200, 100}, otherClicks);
  }
  // The centre of a 540 x 960 screen; the ok button covers x 170..370 and y 430..530 around it.
  static constexpr glm::vec2 kOk{270, 480};
  static constexpr glm::vec2 kOther{270, 680};
  int okClicks = 0, otherClicks = 0;
  Button* ok = nullptr;
  Button* other = nullptr;
};

TEST_F(ButtonTest, PressAndReleaseOverTheButtonClicksOnce) {
  Down(kOk);
  EXPECT_EQ(okClicks, 0) << "a press alone does not click";
  EXPECT_TRUE(ok->IsPressed());
  Up(kOk + glm::vec2(40, 20));  // anywhere on it
  EXPECT_EQ(okClicks, 1);
  // Further frames would expose a click that was delayed or repeated.
  Step(10);
  EXPECT_EQ(okClicks, 1);
  EXPECT_EQ(otherClicks, 0);
}

TEST_F(ButtonTest, ReleasingElsewhereClicksNothing) {
  Down(kOk);
  Move(kOther);
  Up(kOther);
  EXPECT_EQ(okClicks, 0);
  EXPECT_EQ(otherClicks, 0) << "a release alone is not a press";
  Down(kOk);
  Move({10, 10});
  Move(kOk);  // back over it before letting go still counts
  Up(kOk);
  EXPECT_EQ(okClicks, 1);
}

TEST_F(ButtonTest, ANonInteractableButtonNeverClicksAndSwallowsThePress) {
  ok->interactable = false;
  Tap(kOk);
  EXPECT_EQ(okClicks, 0);
  // A direct Click obeys the same flag as a pointer and reports the refusal by returning false.
  EXPECT_FALSE(ok->Click());
  // Made non-interactable, hidden or put in a non-interactable group while held: no click.
  ok->interactable = true;
  Down(kOk);
  ok->interactable = false;
  Up(kOk);
  ok->interactable = true;
  Down(kOk);
  // The button is active again before the release, so only the interruption itself can cancel the
  // held press.
  ok->gameObject().SetActive(false);
  ok->gameObject().SetActive(true);
  Up(kOk);
  // The group sits on the canvas object, an ancestor, so its flag has to reach the button through
  // the hierarchy.
  auto& group = canvasObject->AddComponent<CanvasGroup>();
  group.interactable = false;
  Tap(kOk);
  EXPECT_EQ(okClicks, 0);
  group.interactable = true;
  Tap(kOk);
  EXPECT_EQ(okClicks, 1);
}

TEST_F(ButtonTest, APressAndReleaseWithinOneFrameIsATap) {
  // Both events arrive before any frame is stepped, so input that kept only the pointer's final
  // state would miss the tap.
  engine.input().PointerDown(0, kOk);
  engine.input().PointerUp(0, kOk);
  Step();
  EXPECT_EQ(okClicks, 1);
}

TEST_F(ButtonTest, TheLabelOnAButtonPassesThePressToIt) {
  GameObject& label = RectTransform::Create(ok->gameObject(), "label").Stretch().gameObject();
  // As a raycast target stretched over the button, the label takes the hit itself, and the press
  // must climb to its parent.
  label.AddComponent<Text>("GO").raycastTarget = true;
  Tap(kOk);
  EXPECT_EQ(okClicks, 1);
}

TEST_F(ButtonTest, TwoFingersPressTwoButtons) {
  Down(kOk, 0);
  Down(kOther, 1);
  // The second finger lifts first, so each pointer id must remember its own pressed button.
  Up(kOther, 1);
  EXPECT_EQ(otherClicks, 1);
  EXPECT_EQ(okClicks, 0);
  Up(kOk, 0);
  EXPECT_EQ(okClicks, 1);
}

TEST_F(ButtonTest, ListenersRunInOrderAndMayRemoveThemselves) {
  std::vector<int> order;
  // Drops the click counter added by MakeButton, so that only the listeners below run.
  ok->onClick.RemoveAllListeners();
  ok->onClick.AddListener([&] { order.push_back(1); });
  ok->onClick.AddListener([&] {
    order.push_back(2);
    // Listener 4 still runs in this tap although the list is emptied here; the second tap then
    // finds nobody, which leaves 1, 2, 4.
    ok->onClick.RemoveAllListeners();
  });
  const int third = ok->onClick.AddListener([&] { order.push_back(3); });
  ok->onClick.AddListener([&] { order.push_back(4); });
  ok->onClick.RemoveListener(third);
  Tap(kOk);
  Tap(kOk);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 4}));
}

TEST_F(ButtonTest, APressShrinksTheButtonBrieflyInRealTime) {
  const float width = ok->rectTransform()->worldRect().width;
  Time::SetTimeScale(0.f);  // a frozen game: the interface still answers
  Down(kOk);
  Step(5);
  EXPECT_NEAR(ok->rectTransform()->worldRect().width, width * ok->pressedScale, 0.5f);
  EXPECT_EQ(ok->StateColor(), ok->pressedColor);
  Up(kOk);
  EXPECT_EQ(okClicks, 1);
  Step(30);
  EXPECT_NEAR(ok->rectTransform()->worldRect().width, width, 0.01f);
  // The shrink shows in worldRect but is kept apart from localScale, so it cannot overwrite a
  // scale set by game code.
  EXPECT_FLOAT_EQ(ok->transform().localScale().x, 1.f) << "the Transform is the caller's";
  // The time scale is static state, so it is put back for whatever runs next.
  Time::SetTimeScale(1.f);
}

// One lookup: change alters the fixture's ok button before button is searched for, and reason is
// the exact message expected. The lambdas capture nothing, which lets them convert to plain
// function pointers.
struct FindCase {
  const char* name;
  const char* button;
  void (*change)(Button& ok);
  const char* reason;  // empty: found
};

class FindButtonTest : public ButtonTest, public ::testing::WithParamInterface<FindCase> {};

const FindCase kFindCases[] = {
    {"Shown", "ok", [](Button&) {}, ""},
    {"Unknown", "nope", [](Button&) {}, "no button named 'nope'"},
    {"Hidden", "ok", [](Button& b) { b.gameObject().SetActive(false); }, "'ok' is not shown"},
    {"NotInteractable", "ok", [](Button& b) { b.interactable = false; }, "'ok' is not interactable"},
    {"CanvasOff", "ok", [](Button& b) { b.gameObject().transform().parent()->gameObject().GetComponent<Canvas>()->SetEnabled(false); },
     "'ok' is not on a shown canvas"},
    {"OffScreen", "ok", [](Button& b) { b.rectTransform()->anchoredPosition = {2000, 0}; }, "'ok' is off the screen"},
    {"Covered", "ok",
     [](Button& b) {
       GameObject& canvas = b.gameObject().transform().parent()->gameObject();
       // Created last, the dim image is the topmost sibling and covers the whole canvas, including
       // the button.
       RectTransform::Create(canvas, "dim").Stretch().gameObject().AddComponent<Image>().color = {0, 0, 0, 0.6f};
     },
     "'ok' is covered by 'dim'"},
    {"NothingToHit", "ok", [](Button& b) { b.gameObject().GetComponent<Image>()->raycastTarget = false; },
     "'ok' has nothing a finger can hit"},
};

TEST_P(FindButtonTest, FindsAPressableButtonOrSaysWhyNot) {
  const FindCase& c = GetParam();
  c.change(*ok);
  std::string why;
  Button* found = UiRegistry::FindButton(c.button, &why);
  if (*c.reason == '\0') {
    EXPECT_EQ(found, ok);
    EXPECT_TRUE(found->Click());
    EXPECT_EQ(okClicks, 1);
  } else {
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(why, c.reason);
  }
}

// Each case's name becomes part of the test name, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Buttons, FindButtonTest, ::testing::ValuesIn(kFindCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, FindButtonPrefersTheShownOneOfTwoWithOneName) {
  int hiddenClicks = 0;
  Button& hidden = MakeButton("ok", {0.5f, 0.5f}, {0, 200}, {100, 100}, hiddenClicks);
  hidden.gameObject().SetActive(false);
  EXPECT_EQ(UiRegistry::FindButton("ok"), ok);
  ok->interactable = false;
  std::string why;
  // With two failing candidates the reason given is that of the shown button, not "is not shown"
  // from the hidden one.
  EXPECT_EQ(UiRegistry::FindButton("ok", &why), nullptr);
  EXPECT_EQ(why, "'ok' is not interactable");
}

}  // namespace
