// The map buttons and the earlier maps' income rows, on real map scenes.
#include <gtest/gtest.h>

#include "HudFixture.h"

namespace test {
namespace {

// Each test starts a real map scene from a stated save and reads the map buttons and income rows
// back from the HUD. LaunchMap fixes the current map, the highest map reached and the other maps'
// rates, and the checks then follow from those numbers. Money written straight into the global
// state reaches the buttons through Redraw, so that call comes before the button checks. A press
// on a map button only starts a scene change, so SettleSceneChange has to run before the new map's
// state is read.
class HudMapNavigationTest : public HudFixture {
 protected:
  // The object names of a parent's children, in sibling order.
  static std::vector<std::string> ChildNames(const std::string& parent) {
    std::vector<std::string> names;
    for (const auto& child : Find(parent)->children()) names.push_back(child->name());
    return names;
  }
  // Plays until the scene change the press started has happened.
  void SettleSceneChange() { session->Frames(4); }
};

TEST_F(HudMapNavigationTest, OnTheFirstMapThereIsNoWayBackAndNoRows) {
  LaunchMap({.map = 1});
  EXPECT_FALSE(Shown("previous_map"));
  EXPECT_FALSE(Shown("income_dropdown"));
  EXPECT_TRUE(Hud().previousIncomeRateList().empty());
  // The whole child list is compared, so a row created but left hidden would fail here too.
  EXPECT_EQ(ChildNames("income_panel"), (std::vector<std::string>{"income_row_current", "income_dropdown"}));
  EXPECT_TRUE(Shown("next_map"));
  EXPECT_TRUE(Shown("next_map_price"));
  EXPECT_EQ(TextOf("income_rate"), "$1.0/sec") << "one level-1 turret on map 1, drawn by the first income step";
}

TEST_F(HudMapNavigationTest, OnAnEarlierMapTheRowsReadInMapOrderAndNextGoesForwardFree) {
  LaunchMap({.map = 3, .maxReachedLevel = 5, .money = 100, .otherMapRates = {{1, 1.5f}, {2, 12}, {4, 300}, {5, 4500}}});
  // Maps 1 and 2 stand before the current row and 4 and 5 after it, with the drop-down last. The
  // order comes from the sibling order under the panel.
  EXPECT_EQ(ChildNames("income_panel"),
            (std::vector<std::string>{"income_row_map_1", "income_row_map_2", "income_row_current", "income_row_map_4",
                                      "income_row_map_5", "income_dropdown"}));
  EXPECT_EQ(Find("income_row_current")->transform().GetSiblingIndex(), 2);
  EXPECT_EQ(TextOf("income_rate_map_1"), "$1.5/sec");
  EXPECT_EQ(TextOf("income_rate_map_2"), "$12.0/sec");
  EXPECT_EQ(TextOf("income_rate_map_4"), "$300.0/sec");
  EXPECT_EQ(TextOf("income_rate_map_5"), "$4.5K/sec");
  // Five maps reached less the current one gives four. Despite its name the list also holds the
  // later maps 4 and 5.
  EXPECT_EQ(Hud().previousIncomeRateList().size(), 4u);
  EXPECT_FALSE(IsOpen("income_row_map_1")) << "the rows wait for the drop-down";

  Press("income_dropdown_down");
  for (int map : {1, 2, 4, 5}) EXPECT_TRUE(IsOpen("income_row_map_" + std::to_string(map))) << map;
  Press("income_dropdown_up");
  for (int map : {1, 2, 4, 5}) EXPECT_FALSE(IsOpen("income_row_map_" + std::to_string(map))) << map;

  EXPECT_TRUE(Shown("previous_map"));
  EXPECT_FALSE(Shown("next_map_price"));
  EXPECT_TRUE(ButtonNamed("next_map").interactable);
  EXPECT_EQ(FaceOf("next_map").sprite, Hud().references().nextMapUnLocked);
  Global().CurrentMoney = 100;
  Redraw();
  EXPECT_TRUE(ButtonNamed("next_map").interactable) << "going forward never needs money";

  // Income keeps running during the scene change, so the amount is taken just before the press and
  // only a drop would show a payment.
  const float money = Global().CurrentMoney;
  Press("next_map");
  SettleSceneChange();
  EXPECT_EQ(Global().CurrentLevel, 4);
  EXPECT_EQ(Global().MaxReachedLevel, 5);
  EXPECT_GE(Global().CurrentMoney, money) << "nothing was paid";
  EXPECT_EQ(TextOf("level"), "LEVEL 4");
}

TEST_F(HudMapNavigationTest, PreviousGoesBackOneMap) {
  LaunchMap({.map = 2, .maxReachedLevel = 2, .otherMapRates = {{1, 3}}});
  Press("previous_map");
  SettleSceneChange();
  EXPECT_EQ(Global().CurrentLevel, 1);
  EXPECT_FALSE(Shown("previous_map"));
  EXPECT_FALSE(Shown("income_dropdown")) << "map 1 shows no rows, whatever was reached";
}

TEST_F(HudMapNavigationTest, TheNextMapIsBoughtOnceAffordable) {
  LaunchMap({.map = 1});
  const float price = Remote().NextMapCost;
  // Ten below the price taken from the remote settings, so the locked state is tested whatever
  // that price is.
  Global().CurrentMoney = price - 10;
  Redraw();
  EXPECT_FALSE(ButtonNamed("next_map").interactable);
  EXPECT_EQ(FaceOf("next_map").sprite, Hud().references().nextMapLocked);
  Press("next_map");
  SettleSceneChange();
  EXPECT_EQ(Global().CurrentLevel, 1) << "a locked button buys nothing";

  Global().CurrentMoney = price;
  Redraw();
  EXPECT_TRUE(ButtonNamed("next_map").interactable);
  EXPECT_EQ(FaceOf("next_map").sprite, Hud().references().nextMapUnLocked);
  Press("next_map");
  SettleSceneChange();
  EXPECT_EQ(Global().CurrentLevel, 2);
  EXPECT_EQ(Global().MaxReachedLevel, 2);
  // Paying the exact price leaves zero. The frames of the scene change may earn a little, hence a
  // bound of one percent of the price instead of an exact zero.
  EXPECT_LT(Global().CurrentMoney, price * 0.01f);
  EXPECT_TRUE(Shown("previous_map"));
  EXPECT_EQ(Hud().previousIncomeRateList().size(), 1u);
}

TEST_F(HudMapNavigationTest, AnUnreadableEarlierMapRecordShowsARowWithNothingEarned) {
  // The broken record is in place before the launch, so the map meets it while it starts.
  folder.Write("1", "{\"IncomeRate\": not a number");
  LaunchMap({.map = 2, .maxReachedLevel = 2});
  EXPECT_EQ(TextOf("income_rate_map_1"), "$0.0/sec");
  // Index 1 shows that the unreadable map still has its row ahead of the current one.
  EXPECT_EQ(Find("income_row_current")->transform().GetSiblingIndex(), 1);
}

TEST_F(HudMapNavigationTest, TheLastMapHasNoNextButton) {
  LaunchMap({.map = 10, .maxReachedLevel = 10});
  EXPECT_FALSE(Shown("next_map"));
  EXPECT_TRUE(Shown("previous_map"));
  // Ten maps reached less the current one.
  EXPECT_EQ(Hud().previousIncomeRateList().size(), 9u);
}

}  // namespace
}  // namespace test
