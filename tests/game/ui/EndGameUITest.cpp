// The end-of-level screen on a real map: the win and loss channels open their panels, and the
// continue button takes the next map only by the HUD's rule.
#include <gtest/gtest.h>

#include "game/ui/HudFixture.h"

namespace test {
namespace {

class EndGameUITest : public HudFixture {};

TEST_F(EndGameUITest, AWinRevealsTheGiftAndContinueBuysTheNextMapOnlyWhenAllowed) {
  struct Case {
    int map;
    bool affordable;
    bool moves;
  };
  const Case cases[] = {{1, false, false}, {1, true, true}, {10, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("map " + std::to_string(c.map) + (c.affordable ? " affordable" : " short of money"));
    LaunchMap({.map = c.map});
    Global().CurrentMoney = c.affordable ? Remote().NextMapCost + 5 : 0.f;
    Redraw();
    EXPECT_FALSE(IsOpen("end_game_gift"));
    game::EventManager::OnGameWin.Raise();
    session->Frames(1);
    EXPECT_TRUE(IsOpen("end_game_gift"));
    Advance(1.3);
    EXPECT_EQ(TextOf("gift_percent"), "100%");

    EXPECT_EQ(ButtonNamed("continue").interactable, c.moves);
    const float money = Global().CurrentMoney;
    ButtonNamed("continue").Click();  // straight at the button: its own test must hold too
    session->Frames(2);
    EXPECT_EQ(Global().CurrentLevel, c.moves ? c.map + 1 : c.map);
    if (c.moves)
      EXPECT_LT(Global().CurrentMoney, 100.f) << "the price was paid";
    else
      EXPECT_GE(Global().CurrentMoney, money);
    Quit();
  }
}

TEST_F(EndGameUITest, ALossOpensTheRestartPanelWhichItsButtonCloses) {
  LaunchMap({});
  game::EventManager::OnGameLose.Raise();
  session->Frames(1);
  EXPECT_TRUE(IsOpen("end_game_restart"));
  EXPECT_FALSE(IsOpen("end_game_gift"));
  Press("restart");
  EXPECT_FALSE(IsOpen("end_game_restart"));
}

}  // namespace
}  // namespace test
