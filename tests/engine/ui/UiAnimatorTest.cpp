// Interface animations played by name move the widget visually, in real time.
#include <gtest/gtest.h>

#include <algorithm>

#include "UiFixture.h"
#include "engine/platform/Log.h"
#include "engine/ui/UiAnimator.h"
#include "engine/ui/UiPointerQuery.h"

using namespace ui_test;

namespace {

// Plays named animation states on a 100 x 100 widget and watches the result from two sides: the
// animator's pose and the widget's screen rectangle, which includes that pose. Step advances
// frames of about a sixtieth of a second, so tests sample a state midway or step past its end. A
// state that does not loop stops by itself and keeps its last pose, while a looping one plays on
// until another is started.
class UiAnimatorTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    widget = &Widget("money", {0.5f, 0.5f}, {0, 0}, {100, 100});
    // The image gives the pointer query something to hit on this widget.
    widget->gameObject().AddComponent<Image>();
    animator = &widget->gameObject().AddComponent<UiAnimator>();
  }
  float Width() const { return widget->worldRect().width; }
  RectTransform* widget = nullptr;
  UiAnimator* animator = nullptr;
};

TEST_F(UiAnimatorTest, EveryBuiltInStateExistsAndEndsWhereItShould) {
  struct Case {
    const char* state;
    bool loops;
    float endScale, endAlpha;
  };
  // The one animator plays these in turn, so each state must also start properly from the last
  // one's pose: Jump has to bring back the scale 0.9 and alpha 0 left by FadeOut. The zeros for
  // Free Button are not checked, as a loop has no end pose.
  for (const Case& c : {Case{"MoneyFade", false, 1, 1}, Case{"Pulse", false, 1, 1}, Case{"FadeIn", false, 1, 1},
                        Case{"FadeOut", false, 0.9f, 0}, Case{"Jump", false, 1, 1}, Case{"Idle", false, 1, 1},
                        Case{"Free Button", true, 0, 0}}) {
    SCOPED_TRACE(c.state);
    ASSERT_TRUE(animator->HasState(c.state));
    animator->Play(c.state);
    EXPECT_TRUE(animator->IsInState(c.state));
    Step(120);
    EXPECT_EQ(animator->IsPlaying(), c.loops);
    if (!c.loops) {
      EXPECT_NEAR(animator->pose().scale.x, c.endScale, 1e-4f);
      EXPECT_NEAR(animator->pose().alpha, c.endAlpha, 1e-4f);
    }
  }
}

TEST_F(UiAnimatorTest, MoneyFadeSwellsTheWidgetAndSettles) {
  int finished = 0;
  animator->onFinished.AddListener([&](const std::string& state) {
    EXPECT_EQ(state, "MoneyFade");
    ++finished;
  });
  animator->Play("MoneyFade");
  // It plays once a second with income: a slight swell that never dims, so it does not blink.
  float widest = 0.f;
  for (int i = 0; i < 30; ++i) {
    Step();
    widest = std::max(widest, Width());
    EXPECT_FLOAT_EQ(animator->pose().alpha, 1.f);
  }
  // The bounds ask for a swell of 2 to 8 percent: visible, but slight.
  EXPECT_GT(widest, 102.f);
  EXPECT_LT(widest, 108.f);
  Step(30);
  EXPECT_FLOAT_EQ(Width(), 100.f);
  EXPECT_EQ(finished, 1);
}

TEST_F(UiAnimatorTest, FreeButtonPopsInThenBreathesWhileTheGameIsFrozen) {
  Time::SetTimeScale(0.f);
  animator->Play("Free Button", 0, 0.f);
  // Read before any frame is stepped, so Play itself must apply the first pose; otherwise the
  // widget would show at full size for a moment.
  EXPECT_LT(Width(), 30.f);
  // Lets the pop-in finish, so that its small widths do not count towards low.
  Step(20);
  float low = 1e9f, high = 0.f;
  for (int i = 0; i < 120; ++i) {
    Step();
    low = std::min(low, Width());
    high = std::max(high, Width());
  }
  EXPECT_NEAR(low, 100.f, 0.5f);
  EXPECT_NEAR(high, 106.f, 0.5f);
  EXPECT_TRUE(animator->IsPlaying());
  Time::SetTimeScale(1.f);
}

TEST_F(UiAnimatorTest, JumpLiftsTheWidgetAndTheHitTestFollows) {
  animator->Play("Jump");
  Step(15);  // near the top of the hop
  // At rest the top edge is at 430, and screen y falls as the widget rises, so the hop must lift
  // it by more than 15 pixels.
  EXPECT_LT(widget->worldRect().y, 430.f - 15.f);
  Step(30);
  EXPECT_FLOAT_EQ(widget->worldRect().y, 430.f);
  EXPECT_EQ(UiPointerQuery::Raycast({270, 480}), &widget->gameObject());
}

TEST_F(UiAnimatorTest, AnUnknownStateIsLoggedAndLeavesTheWidgetAtRest) {
  animator->Play("FadeOut");
  // Stops partway through the fade, so the alpha of 1 below shows that the failed Play cleared the
  // old pose.
  Step(30);
  LogCapture log;
  animator->Play("Wobble");
  EXPECT_FALSE(animator->IsPlaying());
  EXPECT_FLOAT_EQ(animator->pose().alpha, 1.f);
  EXPECT_TRUE(log.Contains("Wobble"));
}

TEST_F(UiAnimatorTest, CallersAddStatesOfTheirOwn) {
  // Each key holds a time in seconds, a pose of offset, scale and alpha, and optionally an ease;
  // an empty pose is the widget at rest. Twelve frames reach the 0.2 s key with its offset of 10,
  // and 32 frames pass the end at 0.4 s.
  animator->AddState({"Lock Icon Jump", {{0.f, {}}, {0.2f, {{0, 10}, {1, 1}, 1}, Ease::OutQuad}, {0.4f, {}}}});
  animator->Play("Lock Icon Jump");
  Step(12);
  EXPECT_GT(animator->pose().offset.y, 5.f);
  Step(20);
  EXPECT_FALSE(animator->IsPlaying());
  EXPECT_FLOAT_EQ(animator->pose().offset.y, 0.f);
}

}  // namespace
