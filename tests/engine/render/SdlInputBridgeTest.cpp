// SDL pointer events become the frame's input as the game expects it.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/SdlInputBridge.h"

using namespace engine;

namespace {

// Feeds hand-made SDL events through the bridge into an InputState and checks the touches, buttons
// and scroll that come out. Mouse and Finger build the events, and both act on the same bridge and
// input, so a test reads as a sequence of gestures. BeginFrame marks the frame boundary: movement
// adds up between two calls, and released touches are gone after the next one.
class SdlInputBridgeTest : public ::testing::Test {
 protected:
  // The drawable is twice the window in each direction, so a mouse at (100, 200) must come out as
  // (200, 400).
  void SetUp() override { bridge.SetSizes({540, 960}, {1080, 1920}); }  // a high-DPI screen

  // SDL_Event is a union, so the motion or button member has to be filled to match the type.
  void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.which = which;
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.which = which;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    bridge.Handle(e, input);
  }
  // SDL gives finger positions as fractions of the window, not in pixels as for the mouse.
  void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    bridge.Handle(e, input);
  }

  SdlInputBridge bridge;
  InputState input;
};

TEST_F(SdlInputBridgeTest, MouseIsFingerZeroInDrawablePixels) {
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
  ASSERT_EQ(input.touches().size(), 1u);
  EXPECT_EQ(input.touches()[0].fingerId, 0);
  EXPECT_TRUE(input.buttonDown());
  EXPECT_EQ(input.pointerPosition(), glm::vec2(200, 400));
  input.BeginFrame();
  Mouse(SDL_MOUSEMOTION, 110, 200);
  Mouse(SDL_MOUSEMOTION, 120, 200);
  // Two moves of 10 window units, doubled to drawable pixels: 20 + 20 = 40.
  EXPECT_EQ(input.touches()[0].deltaPosition, glm::vec2(40, 0)) << "moves within a frame add up";
  Mouse(SDL_MOUSEBUTTONUP, 120, 200);
  EXPECT_TRUE(input.buttonUp());
}

TEST_F(SdlInputBridgeTest, MouseEventsMadeFromTouchesAreIgnored) {
  // SDL can send a mouse event for a touch as well, marked with this id; accepting it would count
  // one finger twice.
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 200, SDL_TOUCH_MOUSEID);
  EXPECT_TRUE(input.touches().empty());
  EXPECT_FALSE(input.buttonDown());
}

TEST_F(SdlInputBridgeTest, TwoFingersAreTwoTouchesWithSmallStableIds) {
  Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.5f);
  Finger(SDL_FINGERDOWN, 42, 0.75f, 0.5f);
  ASSERT_EQ(input.touches().size(), 2u);
  // SDL's own ids are arbitrary, so fingers are numbered from 1 in order of arrival, leaving 0 to
  // the mouse.
  EXPECT_EQ(input.touches()[0].fingerId, 1);
  EXPECT_EQ(input.touches()[1].fingerId, 2);
  // 0.75 * 1080 = 810 and 0.5 * 1920 = 960.
  EXPECT_EQ(input.touches()[1].position, glm::vec2(810, 960));
  input.BeginFrame();
  Finger(SDL_FINGERMOTION, 42, 0.7f, 0.5f);
  // (0.7 - 0.75) * 1080 = -54, with a tolerance because the fractions are not exact in floating
  // point.
  EXPECT_NEAR(input.touches()[1].deltaPosition.x, -54.f, 1e-3f);
  Finger(SDL_FINGERUP, 9001, 0.25f, 0.5f);
  input.BeginFrame();
  // A new finger takes the freed id, the held one keeps its own.
  Finger(SDL_FINGERDOWN, 7, 0.1f, 0.1f);
  ASSERT_EQ(input.touches().size(), 2u);
  // The held finger has moved up to index 0 but is still id 2, so a touch must be followed by its
  // id and not by its place in the list.
  EXPECT_EQ(input.touches()[0].fingerId, 2);
  EXPECT_EQ(input.touches()[1].fingerId, 1);
}

TEST_F(SdlInputBridgeTest, OddSequencesNeverStickOrCrash) {
  Finger(SDL_FINGERMOTION, 5, 0.5f, 0.5f);  // moves and releases of a finger never seen down
  Finger(SDL_FINGERUP, 5, 0.5f, 0.5f);
  Mouse(SDL_MOUSEBUTTONUP, 1, 1);
  EXPECT_TRUE(input.touches().empty());
  EXPECT_FALSE(input.buttonUp());
  Finger(SDL_FINGERDOWN, 5, 2.f, -1.f);  // out of range positions are clamped to the screen
  EXPECT_EQ(input.touches()[0].position, glm::vec2(1080, 0));
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
  // Finger 5 and the mouse are both still down here, and neither will send a release.
  bridge.CancelAll(input);  // focus lost mid-press
  EXPECT_FALSE(input.buttonHeld());
  input.BeginFrame();
  EXPECT_TRUE(input.touches().empty());
}

TEST_F(SdlInputBridgeTest, WheelIsScroll) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = 2;
  bridge.Handle(e, input);
  e.wheel.y = 1;
  // A flipped wheel reports the opposite sign, so this step counts as -1 and the total is 2 - 1 =
  // 1.
  e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  bridge.Handle(e, input);
  EXPECT_FLOAT_EQ(input.scroll(), 1.f);
}

}  // namespace
