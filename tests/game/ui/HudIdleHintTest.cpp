// The idle hint and its "input_break" report, over game time on a real map.
#include <gtest/gtest.h>

#include "HudFixture.h"

namespace test {
namespace {

class HudIdleHintTest : public HudFixture {
 protected:
  // Cast to int so that the checks against int literals do not mix signed and unsigned.
  int Breaks() const { return static_cast<int>(Events("input_break").size()); }
  static constexpr glm::vec2 kOnTower{270.f, 420.f};
};

TEST_F(HudIdleHintTest, FifteenSecondsWithoutATapShowTheHintAndReportEveryFifteen) {
  LaunchMap({});
  // The report gives whole minutes: 130 s, or about 145 s with the wait added, both come to 2.
  Global().TotalSpendTime = 130;
  // Stops just short of fifteen seconds; the next 0.4 s reaches 15.2, so the two waits bracket the
  // threshold.
  Advance(14.8);
  EXPECT_FALSE(IsOpen("tap_to_speed"));
  EXPECT_EQ(Breaks(), 0);
  Advance(0.4);
  EXPECT_TRUE(IsOpen("tap_to_speed"));
  EXPECT_EQ(Visible().at("idle_hint"), "TAP TO SPEED UP!");
  // An ASSERT, since the next line indexes the first event and needs it to exist.
  ASSERT_EQ(Breaks(), 1);
  const nlohmann::json params = Events("input_break")[0]["params"];
  EXPECT_EQ(params["interCount"], 0);
  EXPECT_EQ(params["totalSpentTime (minutes)"], 2);
  EXPECT_NEAR(params["journeySpentTime"].get<double>(), 15.0, 0.5);
  Advance(15);
  EXPECT_EQ(Breaks(), 2);
}

TEST_F(HudIdleHintTest, ATapHidesTheHintAndRestartsTheCount) {
  LaunchMap({});
  Advance(15.2);
  ASSERT_TRUE(IsOpen("tap_to_speed"));
  session->Tap(kOnTower);
  EXPECT_FALSE(IsOpen("tap_to_speed"));
  Advance(14.5);
  EXPECT_EQ(Breaks(), 1) << "the count started again at the tap";
  Advance(1);
  EXPECT_EQ(Breaks(), 2);
  EXPECT_TRUE(IsOpen("tap_to_speed"));
}

TEST_F(HudIdleHintTest, APopUpCancelsTheHintUntilTheNextTap) {
  LaunchMap({});
  Advance(15.2);
  game::EventManager::CancelSpeedUpTextShowCounter.Raise();
  EXPECT_FALSE(IsOpen("tap_to_speed"));
  // Long enough for two more reports at one every fifteen seconds, so a count still at 1 shows the
  // timer stopped rather than restarted.
  Advance(40);
  EXPECT_EQ(Breaks(), 1);
  session->Tap(kOnTower);
  Advance(15.2);
  EXPECT_EQ(Breaks(), 2);
}

}  // namespace
}  // namespace test
