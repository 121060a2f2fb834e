// Sliders and toggles answer taps through the same hit test and tell their listeners.
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiPointerQuery.h"

using namespace ui_test;

namespace {

using SliderToggleTest = UiFixture;

// 120 x 50 at the centre: x 210..330, y 455..505.
constexpr glm::vec2 kCentre{270, 480};

// Taps and drags sliders and toggles at known screen points, then compares their values with what
// their listeners heard. The switch slider jumps between its ends wherever it is tapped, and
// SetValueWithoutNotify changes the value without adding to the list seen. The other tests cover
// dragging and a disabled toggle.
TEST_F(SliderToggleTest, ASwitchSliderFlipsBetweenItsEndsOnEachTap) {
  Slider& s = Widget("vibration", {0.5f, 0.5f}, {0, 0}, {120, 50}).gameObject().AddComponent<Slider>();
  s.wholeNumbers = true;
  s.tapToggles = true;
  std::vector<float> seen;
  s.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  EXPECT_TRUE(UiPointerQuery::IsPointerOverUI(kCentre)) << "a slider is a target of its own";
  Tap(kCentre);
  Tap({215, 480});
  s.SetValueWithoutNotify(1.f);
  EXPECT_FLOAT_EQ(s.value(), 1.f);
  EXPECT_EQ(seen, (std::vector<float>{1.f, 0.f}));
}

TEST_F(SliderToggleTest, ADraggedSliderFollowsThePointerWithinItsRange) {
  Slider& s = Widget("volume", {0.5f, 0.5f}, {0, 0}, {120, 50}).gameObject().AddComponent<Slider>();
  s.minValue = 0;
  s.maxValue = 10;
  // 240 is 30 pixels into a track of 120 that starts at 210: a quarter of 0..10 is 2.5, set by the
  // press alone.
  Down({240, 480});
  EXPECT_FLOAT_EQ(s.value(), 2.5f);
  Move({1000, 480});  // off the slider: still dragged, clamped
  EXPECT_FLOAT_EQ(s.value(), 10.f);
  Up({1000, 480});
  // Infinity is not clamped to the maximum as a pointer too far right is; the slider falls to 0,
  // its minimum.
  s.SetValue(std::numeric_limits<float>::infinity());
  EXPECT_FLOAT_EQ(s.value(), 0.f);
}

TEST_F(SliderToggleTest, AToggleFlipsAndAnInteractableOffOneDoesNot) {
  Toggle& t = Widget("privacy", {0.5f, 0.5f}, {0, 0}, {120, 50}).gameObject().AddComponent<Toggle>();
  int changes = 0;
  t.onValueChanged.AddListener([&](bool) { ++changes; });
  Tap(kCentre);
  EXPECT_TRUE(t.isOn());
  t.interactable = false;
  Tap(kCentre);
  EXPECT_TRUE(t.isOn());
  // The refused tap must not notify either, so the count stays at the one real change.
  EXPECT_EQ(changes, 1);
}

}  // namespace
