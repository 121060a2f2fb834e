// Turning the tower by drag, zooming by pinch, and the auto-rotate skill, driven through
// the engine's input as a player's fingers would.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "TowerFixture.h"
#include "game/core/SkillSettings.h"

namespace {

using engine::PlatformKind;
using game::SkillSettings;
using test::TowerFixture;

// Presses, moves and releases pointers on the engine's input and compares the tower's yaw and the
// runner camera's position before and after. A drag turns the tower by -8 degrees per pixel times
// the frame time, a pinch moves the camera along its view by half a unit per pixel times the frame
// time, and the skill turns the tower by -40 degrees a second. Pointer changes take effect in the
// next frame, so each helper that moves a finger ends by playing one. The platform, where a test
// picks one, is set before Build.
constexpr float kFrame = 1.f / 60.f;

class TowerInputTest : public TowerFixture {
 protected:
  engine::InputState& input() { return engine.input(); }
  engine::Transform& Camera() { return *tower->runnerCam(); }

  // A one-finger press, then a move of dx pixels in the next frame; returns the turn of that frame.
  float DragFrame(float dx) {
    // The press gets a frame of its own, so the move is measured from x = 200. The finger is still
    // down on return; callers that need it lifted do so themselves.
    input().PointerDown(0, {200.f, 500.f});
    Frames(1);
    const float before = TowerYaw();
    input().PointerMove(0, {200.f + dx, 500.f});
    Frames(1);
    return TowerYaw() - before;
  }
  void TwoFingersDown(float gap) {
    input().PointerDown(0, {270.f - gap / 2, 480.f});
    input().PointerDown(1, {270.f + gap / 2, 480.f});
    Frames(1);
  }
  // Both fingers move apart by spread pixels in all (closing when negative) in one frame.
  void Spread(float spread) {
    const auto& touches = input().touches();
    // Both positions are copied before the first move, because touches() refers to the live list.
    const glm::vec2 a = touches[0].position, b = touches[1].position;
    input().PointerMove(0, a - glm::vec2(spread / 2, 0.f));
    input().PointerMove(1, b + glm::vec2(spread / 2, 0.f));
    Frames(1);
  }
  void UseSkill(SkillSettings::SkillTypes type, float duration) {
    // The settings live only for this call, so listeners may read them during Raise but must not
    // keep the pointer.
    const SkillSettings skill = SkillSettings::Make("Skill", type, {});
    game::EventManager::OnUseSkill.Raise(&skill, duration);
  }
};

struct DragCase {
  const char* name;
  PlatformKind platform;
  float dx;
  bool overInterface;
  bool turns;
};
std::ostream& operator<<(std::ostream& out, const DragCase& c) { return out << c.name; }


class DragTest : public TowerInputTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragTest, ASidewaysMoveOfMoreThanFourPixelsInAFrameTurnsTheTower) {
  const DragCase& c = GetParam();
  engine::PlatformProfile::Set(c.platform);
  if (c.overInterface) engine::Input::SetOverUiHook([](glm::vec2) { return true; });
  Build();
  const float turn = DragFrame(c.dx);
  if (c.turns) {
    // A move of 30 pixels gives -8 * 30 / 60 = -4 degrees.
    EXPECT_NEAR(turn, -8.f * kFrame * c.dx, 1e-3f);
    EXPECT_TRUE(tower->IsTowerRotating);
  } else {
    EXPECT_NEAR(turn, 0.f, 1e-5f);
    EXPECT_FALSE(tower->IsTowerRotating);
  }
}

// 4 and 4.1 pixels sit on either side of the threshold, which itself does not count as a drag. The
// interface cases use 30 pixels, so only the hook can stop them.
INSTANTIATE_TEST_SUITE_P(Moves, DragTest,
                         ::testing::Values(DragCase{"FourPixels", PlatformKind::Desktop, 4.f, false, false},
                                           DragCase{"FourPointOnePixels", PlatformKind::Desktop, 4.1f, false, true},
                                           DragCase{"LeftwardsTurnsTheOtherWay", PlatformKind::Desktop, -30.f, false, true},
                                           DragCase{"OverTheInterface", PlatformKind::Desktop, 30.f, true, false},
                                           DragCase{"OneTouchOnAndroid", PlatformKind::Android, 30.f, false, true},
                                           DragCase{"OverTheInterfaceOnIos", PlatformKind::IOS, 30.f, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TowerInputTest, AStartedDragFollowsSmallMovesUntilReleased) {
  // The interface begins just past x = 205, so the 5-pixel drag ends on its free side and the next
  // 2 pixels cross over.
  engine::Input::SetOverUiHook([](glm::vec2 p) { return p.x > 205.f; });
  Build();
  DragFrame(5.f);  // starts off the interface, at x = 205
  float before = TowerYaw();
  input().PointerMove(0, {207.f, 500.f});  // 2 pixels, now over the interface
  Frames(1);
  EXPECT_NEAR(TowerYaw() - before, -8.f * kFrame * 2.f, 1e-4f);
  input().PointerUp(0, {207.f, 500.f});
  Frames(1);
  EXPECT_FALSE(tower->IsTowerRotating);

  // A new press must pass the threshold again.
  before = TowerYaw();
  input().PointerDown(0, {100.f, 500.f});
  Frames(1);
  input().PointerMove(0, {102.f, 500.f});
  Frames(1);
  EXPECT_NEAR(TowerYaw(), before, 1e-5f);
}

TEST_F(TowerInputTest, TwoTouchesNeverTurnAndOneTouchNeverZooms) {
  engine::PlatformProfile::Set(PlatformKind::Android);
  Build();
  const float yaw = TowerYaw();
  TwoFingersDown(100.f);
  // Both fingers go 30 pixels to the right, from 220 and 320, far over the drag threshold but with
  // their gap unchanged.
  input().PointerMove(0, {250.f, 480.f});
  input().PointerMove(1, {350.f, 480.f});
  Frames(1);
  EXPECT_NEAR(TowerYaw(), yaw, 1e-5f);
  input().PointerUp(0, {250.f, 480.f});
  input().PointerUp(1, {350.f, 480.f});
  Frames(1);

  const glm::vec3 camera = Camera().localPosition();
  input().PointerDown(0, {200.f, 480.f});
  Frames(1);
  input().PointerMove(0, {200.f, 300.f});
  Frames(1);
  EXPECT_EQ(Camera().localPosition(), camera);
}

TEST_F(TowerInputTest, AtTheFarEndClosingFingersDoNotMoveTheCameraButSpreadingThemDoes) {
  engine::PlatformProfile::Set(PlatformKind::Android);
  Build();
  Camera().SetLocalPosition({0.f, 10.f, -46.f});
  TwoFingersDown(200.f);
  // Closing would push the camera back through the far wall, so neither z nor y may change,
  // although y has room left.
  Spread(-40.f);
  EXPECT_EQ(Camera().localPosition(), glm::vec3(0.f, 10.f, -46.f));
  Spread(40.f);
  const glm::vec3 expected = glm::vec3(0.f, 10.f, -46.f) + Camera().forward() * 40.f * kFrame * 0.5f;
  EXPECT_NEAR(glm::length(Camera().localPosition() - expected), 0.f, 1e-4f);
}

TEST_F(TowerInputTest, NoPinchSpeedTakesTheCameraOutOfItsBox) {
  engine::PlatformProfile::Set(PlatformKind::Android);
  Build();
  // 5000 pixels in a frame ask for about 42 units, more than the box's depth of 28. The closing
  // moves stop at -4990, so that the fingers, 5000 apart, do not cross.
  for (float spread : {5000.f, 20.f, -4990.f, -20.f}) {
    for (int i = 0; i < 3; ++i) {
      TwoFingersDown(spread > 0 ? 100.f : 5000.f);  // fresh fingers: the screen edge is no limit here
      Spread(spread);
      const glm::vec3 p = Camera().localPosition();
      EXPECT_GE(p.z, -46.f);
      EXPECT_LE(p.z, -18.f);
      EXPECT_GE(p.y, 5.72f);
      EXPECT_LE(p.y, 12.18f);
    }
  }
  TwoFingersDown(5000.f);
  Spread(-4990.f);
  EXPECT_EQ(Camera().localPosition().z, -46.f);
}

// The mouse wheel is the desktop's pinch: a notch away from the player comes closer by a step,
// inside the same box, and never while a finger is down, over the interface or in the spectator scene.
TEST_F(TowerInputTest, TheMouseWheelZoomsByStepsInsideTheBox) {
  Build();
  Camera().SetLocalPosition({0.f, 10.f, -30.f});
  const glm::vec3 start = Camera().localPosition();
  // Two notches move 3 units, so one is 1.5; the 40 notches back further down ask for 60 where
  // only 16 are left before the far wall.
  input().Scroll(2.f);
  Frames(1);
  EXPECT_NEAR(glm::length(Camera().localPosition() - (start + Camera().forward() * 3.f)), 0.f, 1e-4f);
  input().Scroll(-2.f);
  Frames(1);
  EXPECT_NEAR(glm::length(Camera().localPosition() - start), 0.f, 1e-4f);
  for (int i = 0; i < 40; ++i) {
    input().Scroll(-1.f);
    Frames(1);
  }
  EXPECT_EQ(Camera().localPosition().z, -46.f);

  // From the far wall a notch towards the tower is free to move the camera, so a scroll that gets
  // through shows here. The finger is lifted before the hook is set, which tests each block by
  // itself.
  const glm::vec3 held = Camera().localPosition();
  input().PointerDown(0, {200.f, 480.f});
  input().Scroll(3.f);
  Frames(1);
  input().PointerUp(0, {200.f, 480.f});
  Frames(1);
  engine::Input::SetOverUiHook([](glm::vec2) { return true; });
  input().Scroll(3.f);
  Frames(1);
  EXPECT_EQ(Camera().localPosition(), held);
}

TEST_F(TowerInputTest, InTheSpectatorSceneOnlyTheSkillTurnsTheTower) {
  engine::PlatformProfile::Set(PlatformKind::Android);
  Build("LeaderBoardScene");
  EXPECT_NEAR(DragFrame(50.f), 0.f, 1e-5f);
  input().PointerUp(0, {250.f, 500.f});
  Frames(1);
  const glm::vec3 camera = Camera().localPosition();
  TwoFingersDown(100.f);
  Spread(200.f);
  EXPECT_EQ(Camera().localPosition(), camera);
  input().PointerUp(0, {0.f, 0.f});
  input().PointerUp(1, {0.f, 0.f});
  Frames(1);
  input().Scroll(3.f);
  Frames(1);
  EXPECT_EQ(Camera().localPosition(), camera);

  UseSkill(SkillSettings::SkillTypes::TowerAutoRotate, 1.f);
  const float before = TowerYaw();
  Frames(6);
  EXPECT_NEAR(TowerYaw() - before, -40.f * 6 * kFrame, 1e-3f);
}

TEST_F(TowerInputTest, TheAutoRotateSkillTurnsAtFortyDegreesASecondForItsDurationAndPausesForADrag) {
  Build();
  UseSkill(SkillSettings::SkillTypes::MaxFireRate, 5.f);  // not this component's skill
  EXPECT_FALSE(tower->isAutoRotating());

  UseSkill(SkillSettings::SkillTypes::TowerAutoRotate, 1.f);
  EXPECT_TRUE(tower->isAutoRotating());
  float before = TowerYaw();
  Frames(12);
  EXPECT_NEAR(TowerYaw() - before, -40.f * 12 * kFrame, 1e-3f);

  // A drag holds the skill's turn: a finger that started turning and now rests turns nothing.
  DragFrame(30.f);
  ASSERT_TRUE(tower->IsTowerRotating);
  before = TowerYaw();
  // The finger stays where it is, so the drag adds nothing; three frames of the skill would give
  // -2 degrees.
  input().PointerMove(0, {230.f, 500.f});
  Frames(3);
  EXPECT_NEAR(TowerYaw(), before, 1e-5f);
  input().PointerUp(0, {230.f, 500.f});
  Frames(1);
  EXPECT_FALSE(tower->IsTowerRotating);

  // With the 12 frames before the drag this makes 72 free of it, more than the skill's 60, so it
  // has run out whether or not the drag stops its clock.
  Seconds(1);
  EXPECT_FALSE(tower->isAutoRotating());
  before = TowerYaw();
  Frames(10);
  EXPECT_NEAR(TowerYaw(), before, 1e-5f);
}

}  // namespace
