// The HUD's other controls on a real map: vibration, privacy screen, apology panel, the
// leaderboard and turret-screen buttons and the switches that remote configuration holds.
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PreferenceForms.h"
#include "engine/time/Time.h"
#include "engine/ui/Slider.h"

namespace test {
namespace {

// Counts the raises of one channel while alive.
struct ChannelCount {
  // The channel is given this object's address, so a counter has to stay where it was built while
  // it is subscribed.
  explicit ChannelCount(game::Channel<>& channel) : _channel(channel) { _channel.Subscribe(this, &ChannelCount::Hear); }
  // Must name the same object and method as the subscription. Without it, a raise after the test's
  // scope ends would call Hear on a dead counter.
  ~ChannelCount() { _channel.Unsubscribe(this, &ChannelCount::Hear); }
  void Hear() { ++count; }
  int count = 0;

 private:
  game::Channel<>& _channel;
};

class HudControlsTest : public HudFixture {
 protected:
  // Reads the slider even while its row is hidden, because Find also searches inactive objects.
  // There is no null check, so the widget has to exist in the loaded scenes.
  static float SliderValue() { return Find("vibration_switch")->GetComponent<engine::Slider>()->value(); }
};

TEST_F(HudControlsTest, TheVibrationSwitchTogglesHapticsAndIsRemembered) {
  LaunchMap({});
  EXPECT_EQ(SliderValue(), 1.f);
  EXPECT_TRUE(engine::Haptics::enabled());
  Press("vibration");
  EXPECT_EQ(SliderValue(), 0.f);
  EXPECT_FALSE(engine::Haptics::enabled());
  // The fallback is true, so a missing key would fail here; only a stored false passes.
  EXPECT_FALSE(engine::PreferenceForms::GetBool("HapticMode", true));

  Relaunch();
  // Relaunch does not go through LaunchMap, so the HUD's first frame is run by hand before the
  // slider is read.
  session->Frames(1);
  EXPECT_EQ(SliderValue(), 0.f) << "the stored choice comes back";
  EXPECT_FALSE(engine::Haptics::enabled());
  Press("vibration");
  EXPECT_EQ(SliderValue(), 1.f);
  EXPECT_TRUE(engine::Haptics::enabled());
}

TEST_F(HudControlsTest, RemoteConfigurationCanTakeTheSwitchAndTheIncomeRowAway) {
  // The values are the text "false", not JSON booleans. The tutorial stays done by default, so the
  // hidden leaderboard is down to its switch.
  LaunchMap({.remoteConfig = R"({"Haptic_Enable":"false","Show_Income_Rate":"false","Show_Leaderboard":"false"})"});
  EXPECT_FALSE(Shown("vibration_row"));
  EXPECT_EQ(SliderValue(), 0.f);
  EXPECT_FALSE(engine::Haptics::enabled());
  EXPECT_FALSE(Shown("income_row_current"));
  EXPECT_FALSE(Shown("leaderboard")) << "the tutorial is done, but the leaderboard is switched off";
  // In a default setup this event reveals the leaderboard; here the remote switch has to win over
  // it.
  game::EventManager::OnTutoCompleted.Raise();
  EXPECT_FALSE(Shown("leaderboard"));
}

TEST_F(HudControlsTest, ThePrivacyButtonOpensTheSettingsScreenOverTheGame) {
  LaunchMap({});
  EXPECT_FALSE(IsOpen("settings_screen"));
  Press("privacy");
  EXPECT_TRUE(IsOpen("settings_screen"));
  EXPECT_EQ(Visible().at("settings_title"), "SETTINGS");
  // With money in hand, a turret count that stays at 1 points to the cover and not to an empty
  // purse.
  Global().CurrentMoney = 1e4f;
  Redraw();
  // Press goes through the hit test at the widget's centre, so the cover can catch it; Click on
  // the button itself would bypass that.
  Press("add_turret");  // under the cover
  EXPECT_EQ(Level().LaserCount, 1) << "the screen covers the HUD";
  Press("settings_close");
  EXPECT_FALSE(IsOpen("settings_screen"));
}

TEST_F(HudControlsTest, TheLegacyCreditIsShownWithTheGameFrozenUntilClaimed) {
  // Written before the launch so that it is on disk when the game starts. The panel shows 1500.4
  // as whole dollars, $1500.
  folder.Write("Persist Brevant", R"({"TotalEarnMoney":1500.4})");
  LaunchMap({});
  ASSERT_TRUE(IsOpen("apology_panel"));
  EXPECT_EQ(Visible().at("apology_text"), "Claim $1500");
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
  Press("apology_claim");
  EXPECT_FALSE(IsOpen("apology_panel"));
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(HudControlsTest, BeforeTheTutorialEndsTheTurretAndLeaderboardButtonsWait) {
  LaunchMap({.tutoShown = false});
  EXPECT_FALSE(Shown("turret_screen"));
  EXPECT_FALSE(Shown("leaderboard"));
  EXPECT_FALSE(ButtonNamed("leaderboard_black_panel").interactable);
  // The two buttons wait for different events: this one brings the turret screen, the end of the
  // tutorial brings the leaderboard.
  game::EventManager::OpenTurretCanvasButton.Raise();
  EXPECT_TRUE(Shown("turret_screen"));
  game::EventManager::OnTutoCompleted.Raise();
  EXPECT_TRUE(Shown("leaderboard"));
}

TEST_F(HudControlsTest, AReturningPlayerHasTheLeaderboardAndTheTurretScreen) {
  LaunchMap({.tutoShown = true});
  EXPECT_TRUE(Shown("turret_screen"));
  EXPECT_TRUE(Shown("leaderboard"));
  EXPECT_TRUE(ButtonNamed("leaderboard_black_panel").interactable);

  // Subscribed only after the launch, so that raises during start-up cannot enter the count.
  ChannelCount leaderClicks(game::EventManager::OnLeaderButtonClick);
  Press("leaderboard");
  EXPECT_EQ(leaderClicks.count, 1);
  EXPECT_TRUE(IsOpen("leaderboard_panel"));
  Press("leaderboard_close");
  EXPECT_FALSE(IsOpen("leaderboard_panel"));

  ChannelCount turretScreens(game::EventManager::OpenTurretCanvas);
  Press("turret_screen");
  EXPECT_EQ(turretScreens.count, 1);
  EXPECT_FALSE(Shown("add_turret")) << "the upgrade panel makes way for the turret screen";
  game::EventManager::OpenInGameUI.Raise();
  EXPECT_TRUE(Shown("add_turret"));
}

}  // namespace
}  // namespace test
