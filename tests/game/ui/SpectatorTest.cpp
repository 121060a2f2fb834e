// Watching a rival from the leaderboard: the save and fade, the spectator scene's staged tower
// for each rival of the table, money standing still there, and the way back to the map.
#include <gtest/gtest.h>

#include <algorithm>

#include "ProgressFixture.h"
#include "engine/platform/Log.h"
#include "game/turrets/LaserController.h"
#include "game/turrets/SplineController.h"
#include "game/ui/AiLevelManager.h"

namespace test {
namespace {

// The spectator trip is played from the leaderboard press through the fade to the rival's scene
// and back to the map. The pressed slot travels in WatchingPlayerRank and the way back in
// LastLevelIndex, both in the global state that outlives the scene change. One test skips the
// panel and loads the spectator scene directly, to feed it saved values that no press would
// produce.
class SpectatorTest : public ProgressFixture {
 protected:
  static game::AiLevelManager* Rival() { return game::AiLevelManager::Instance(); }
  // Slots count from 0. The result is false if the scene has not changed within two seconds, so
  // callers assert it before touching the rival.
  bool Watch(int slot) {
    Press("leaderboard");
    Press("watch_" + std::to_string(slot));
    return RunUntil([] { return SceneName() == "LeaderBoardScene"; }, 2.0);
  }
};

struct RivalCase {
  int slot;
  const char* levelText;
  size_t turrets;
  // Both level bounds are inclusive, since the turrets' levels may vary between them.
  int minLevel, maxLevel, routes;
};

TEST_F(SpectatorTest, EachRivalShowsItsLevelTurretsAndRoutesWhileMoneyStandsStill) {
  for (const RivalCase& c : {RivalCase{0, "Level 17", 22, 7, 8, 8}, RivalCase{1, "Level 8", 16, 5, 7, 6},
                             RivalCase{2, "Level 4", 14, 4, 6, 4}}) {
    SCOPED_TRACE(c.slot);
    LaunchMap({.map = 2, .money = 500});
    ASSERT_TRUE(Watch(c.slot));
    EXPECT_EQ(Global().WatchingPlayerRank, c.slot);
    // The scene index is one above the map number here: map 2 gives 3.
    EXPECT_EQ(Global().LastLevelIndex, 3) << "map 2's scene";
    session->Frames(2);
    ASSERT_NE(Rival(), nullptr);
    EXPECT_EQ(TextOf("spectator_level"), c.levelText);
    // Finding the text at position 0 means the name starts with it. Slot 0 reads "#1 ", and the
    // name after it is left open.
    EXPECT_EQ(TextOf("spectator_name").rfind("#" + std::to_string(c.slot + 1) + " ", 0), 0u);
    ASSERT_EQ(Rival()->AllLasersInGame.size(), c.turrets);
    for (const auto& turret : Rival()->AllLasersInGame) {
      EXPECT_GE(turret->LaserLevel, c.minLevel);
      EXPECT_LE(turret->LaserLevel, c.maxLevel);
    }
    EXPECT_EQ(game::SplineController::Instance()->iterations(), c.routes);

    // Nothing may be earned in the four seconds that follow, so the later comparison is exact.
    const float money = Global().CurrentMoney;
    Advance(3.0);
    session->Tap({270.f, 480.f});  // taps do not pay here
    Advance(1.0);
    EXPECT_EQ(Global().CurrentMoney, money);
    EXPECT_FALSE(IsOpen("spectator_fade")) << "faded in";

    Press("spectator_back");
    ASSERT_TRUE(RunUntil([] { return SceneName() == "Level2"; }, 2.0));
    Quit();
  }
}

TEST_F(SpectatorTest, WatchingSavesAtOnceAndASecondPressDuringTheFadeDoesNothing) {
  LaunchMap({.money = 321});
  Press("leaderboard");
  Press("watch_1");
  // The file is read before the scene has changed, so the choice must have been saved at the press
  // and not on leaving the map.
  EXPECT_NE(folder.Read("Global Persist Data").find("\"WatchingPlayerRank\":1"), std::string::npos);
  // A different slot is pressed, so if this press counted it would show in the rank, the click
  // count and the events.
  Press("watch_0");
  ASSERT_TRUE(RunUntil([] { return SceneName() == "LeaderBoardScene"; }, 2.0));
  EXPECT_EQ(Global().WatchingPlayerRank, 1);
  EXPECT_EQ(Global().TotalLeaderBoardClickCount, 1);
  EXPECT_EQ(Events("Leaderboard_Spectator_Click").size(), 1u);
}

TEST_F(SpectatorTest, WatchingBeforeTheTutorialIsDoneSendsNoEventAndEndsTheTutorial) {
  LaunchMap({.tutoShown = false});
  ASSERT_NE(Tutorial(), nullptr);
  game::EventManager::OnTutoCompleted.Raise();  // the leaderboard button, as the tutorial shows it
  ASSERT_TRUE(Watch(2));
  // The same click counts once and sends one event when the tutorial is already done.
  EXPECT_TRUE(Events("Leaderboard_Spectator_Click").empty());
  EXPECT_EQ(Global().TotalLeaderBoardClickCount, 0);
  EXPECT_TRUE(Global().IsTutoShown);
}

TEST_F(SpectatorTest, BadSavedRivalsAndReturnScenesAreSetRight) {
  struct Case {
    int watching, lastLevelIndex, map;
    int shownSlot;
    const char* backTo;
  };
  // Slot 7 becomes the last rival, 2, and -3 becomes 0. Return index 4 is kept and leads to Level3
  // although the saved map is 1. Indexes 5 and 0 are not used: the way back is then Level2 for
  // saved map 2 and Level1 for saved map 4.
  for (const Case& c : {Case{7, 5, 2, 2, "Level2"}, Case{-3, 0, 4, 0, "Level1"}, Case{1, 4, 1, 1, "Level3"}}) {
    SCOPED_TRACE(c.watching);
    folder.Write("Global Persist Data", "{\"CurrentLevel\":" + std::to_string(c.map) + ",\"MaxReachedLevel\":" +
                                            std::to_string(c.map) + ",\"IsTutoShown\":true,\"WatchingPlayerRank\":" +
                                            std::to_string(c.watching) + "}");
    engine::LogCapture log;
    Launch();
    // Set after the launch and before the load, because no watch press records the way back when
    // the scene is loaded directly.
    Global().LastLevelIndex = c.lastLevelIndex;
    engine::SceneManager::Get().LoadScene("LeaderBoardScene");
    session->Frames(2);
    ASSERT_NE(Rival(), nullptr);
    EXPECT_EQ(Rival()->rank(), c.shownSlot);
    EXPECT_EQ(TextOf("spectator_level"), game::AiLevelManager::Rivals()[static_cast<size_t>(c.shownSlot)].levelText);
    // The warning is expected only where the saved slot had to be changed.
    if (c.watching != c.shownSlot) {
      EXPECT_TRUE(log.Contains("names no rival"));
    }
    Advance(0.6);  // the fade-in covers the button
    Press("spectator_back");
    ASSERT_TRUE(RunUntil([] { return SceneName() != "LeaderBoardScene"; }, 2.0));
    EXPECT_EQ(SceneName(), c.backTo);
    Quit();
  }
}

}  // namespace
}  // namespace test
