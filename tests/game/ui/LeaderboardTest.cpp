// The staged leaderboard on a real map: the rank moving with progress (and pushed back near
// the top), the panel's labels, the name draws over many openings, and the watch buttons.
#include <gtest/gtest.h>

#include <set>

#include "ProgressFixture.h"
#include "engine/platform/Log.h"
#include "game/fleet/UpgradeRules.h"

namespace test {
namespace {

// The player's rank is moved by real purchases or by raising OnPlayerRankUp, then compared with
// its earlier value, since a call may move it either way. A smaller number is a better rank. Where
// chance decides, the tests check ranges, parity or least counts in place of exact results. The
// name tests read the neighbours from the board itself and open the panel many times, because new
// names are drawn only on some openings.
class LeaderboardTest : public ProgressFixture {
 protected:
  static int Rank() { return Global().CurrentPlayerRank; }
  static std::vector<std::string> Names() { return Board().NeighbourNames(); }
};

TEST_F(LeaderboardTest, TheRankMovesWithPaidRoutesMergesAndNewMaps) {
  // Three level-1 turrets and route level 2 let a merge become possible, and the money covers both
  // the route and the merge.
  LaunchWithTurrets({.money = 1e7f, .levelRecord = R"({"RouteLevel":2,"LaserCount":3})"}, {1, 1, 1});
  EXPECT_EQ(Rank(), 199) << "a new player's rank; the first frame's call moves nothing";

  int before = Rank();
  Press("add_route");
  EXPECT_EQ(std::abs(Rank() - before), 1) << "one place up, or one back on a push-back";

  before = Rank();
  ASSERT_TRUE(RunUntil([] { return game::LevelManager::Instance()->ShouldMergeButtonActive; }, 2.0));
  Press("merge");
  ASSERT_TRUE(RunUntil([] { return !game::LevelManager::Instance()->isMerging(); }, 5.0));
  // The paid merge and its first level-2 turret on this map: two calls of one place each.
  EXPECT_LE(std::abs(Rank() - before), 2);
  // Two moves of one place add up to -2, 0 or +2. An odd difference would mean a missing call or
  // one that moved further.
  EXPECT_EQ((Rank() - before) % 2, 0) << "each call moves one place";

  before = Rank();
  Press("leaderboard");
  EXPECT_EQ(TextOf("rank_player"), std::to_string(before));
  EXPECT_EQ(TextOf("neighbour_rank_1"), std::to_string(before - 1));
  EXPECT_EQ(TextOf("neighbour_rank_2"), std::to_string(before + 1));

  Global().CurrentMoney = 1e9f;
  Redraw();
  Press("leaderboard_close");
  Press("next_map");
  session->Frames(2);
  ASSERT_EQ(SceneName(), "Level2");
  // Entering a new map raises the rank number by 50 to 99, which sets the player back.
  EXPECT_GE(Rank(), before + 50);
  EXPECT_LE(Rank(), before + 99);
}

TEST_F(LeaderboardTest, InTheTopSixEachClimbIsTakenBackFiveSecondsLater) {
  LaunchMap({});
  // Seven is the last rank outside the top six, so one climb enters it.
  Global().CurrentPlayerRank = 7;
  Global().RankDownCounter = -100;  // no push-back in this test
  game::EventManager::OnPlayerRankUp.Raise(1);
  EXPECT_EQ(Rank(), 6);
  EXPECT_EQ(TextOf("rank_badge_text"), "6");
  game::EventManager::OnPlayerRankUp.Raise(1);
  EXPECT_EQ(Rank(), 6) << "no further climb at the top";
  EXPECT_EQ(TextOf("rank_badge_text"), "6");
  // 4.9 s and then 5.1 s stand on either side of the five-second wait. The drop lands on a varying
  // rank, so only its range is checked.
  Advance(4.9);
  EXPECT_EQ(Rank(), 6);
  Advance(0.2);
  EXPECT_GE(Rank(), 16);
  EXPECT_LE(Rank(), 30);
  EXPECT_EQ(TextOf("rank_badge_text"), std::to_string(Rank()));
}

TEST_F(LeaderboardTest, EveryThreeToFiveCountedCallsOneClimbTurnsIntoAPushBack) {
  LaunchMap({});
  // Even forty climbs in a row would end at 60, so the rules for the top six never come into play.
  Global().CurrentPlayerRank = 100;
  Global().RankDownCounter = 0;
  int since = 0;
  int pushBacks = 0;
  for (int call = 0; call < 40; ++call) {
    const int before = Rank();
    game::EventManager::OnPlayerRankUp.Raise(1);
    ++since;
    // A rank number that grew by one is how a push-back shows. The call that causes it is counted
    // in since.
    if (Rank() == before + 1) {
      ++pushBacks;
      EXPECT_GE(since, 3);
      EXPECT_LE(since, 5);
      EXPECT_EQ(Global().RankDownCounter, 0);
      since = 0;
    } else {
      EXPECT_EQ(Rank(), before - 1);
      EXPECT_LT(since, 5) << "a push-back is due by the fifth call";
    }
  }
  // With at most five calls for each push-back, forty calls give at least 40 / 5 = 8.
  EXPECT_GE(pushBacks, 8);
}

TEST_F(LeaderboardTest, TwoHundredOpeningsNeverRunOutOfNamesNorRepeatOneWithinADraw) {
  LaunchMap({});
  std::vector<std::string> shown = Names();
  ASSERT_EQ(shown.size(), 4u);
  for (int opening = 1; opening <= 200; ++opening) {
    SCOPED_TRACE(opening);
    Press("leaderboard");
    ASSERT_TRUE(IsOpen("leaderboard_panel"));
    const std::vector<std::string> names = Names();
    // A set drops duplicates, so equal sizes mean that no name came twice.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    for (const std::string& name : names) EXPECT_FALSE(name.empty());
    // Names are drawn at the first frame and at the 3rd, 5th, 7th ... opening.
    if (opening % 2 == 0 || opening == 1) {
      EXPECT_EQ(names, shown);
    }
    shown = names;
    session->Tap({30.f, 930.f});  // the dark cover round the card
    ASSERT_FALSE(IsOpen("leaderboard_panel"));
  }
}

TEST_F(LeaderboardTest, BadSavedRanksAreSetRight) {
  folder.Write("Global Persist Data", R"({"CurrentLevel":1,"MaxReachedLevel":1,"IsTutoShown":true,"CurrentPlayerRank":-40})");
  // The capture starts before the launch, because the warning is written while the save is being
  // loaded.
  engine::LogCapture log;
  Launch();
  session->Frames(1);
  EXPECT_EQ(Rank(), 1);
  EXPECT_TRUE(log.Contains("CurrentPlayerRank -40 is below 1"));
}

}  // namespace
}  // namespace test
