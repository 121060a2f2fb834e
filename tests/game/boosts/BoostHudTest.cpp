// The boost HUD on the real map: the brick counter towards the skill panel with its stored
// and remote values (the bad ones mended), the income boost's countdown and the no-video notice.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/boosts/SkillFixture.h"
#include "engine/physics/SoftRope.h"
#include "game/core/PauseRegistry.h"
#include "game/tower/RopeController.h"

namespace {

using game::BoostUiManager;

// Runs the boost HUD in the headless map and checks its brick counter, income countdown and
// no-video notice. A test launches through LaunchSkills, drives the game with taps or raised
// events, then reads the HUD object, the labels on screen and the stored preferences. Preferences
// and remote values have to go into the setup before the launch, because the map reads them while
// it is being built. Turrets break bricks too, so counts after a tap are checked as bounds or as
// differences, not as exact numbers.
class BoostHudTest : public test::SkillFixture {};

// One start of the counter and the two targets expected from it. Without remote tuning the first
// target is 1960, which is 40 floors of 49 bricks, and it grows by 1.25 to 2450. With 2 floors and
// a multiplier of 2 it is 98, then 196. From 2450 the product is 3062.5, and the half goes to the
// even 3062.
struct CounterCase {
  const char* name;
  int storedCounter;  // -1: nothing stored
  int storedTarget;   // -1: nothing stored
  const char* remote;
  int firstTarget;
  int grownTarget;
};

class CounterTest : public BoostHudTest, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(CounterTest, TheBrickThatReachesTheTargetOpensThePanelAndGrowsTheTarget) {
  const CounterCase& c = GetParam();
  test::SkillSetup setup;
  // Zero is a value worth storing, as in StoredZeroTargetMended, so the test for absence is below
  // zero and not equal to zero.
  if (c.storedCounter >= 0) setup.prefs[BoostUiManager::kCounterKey] = c.storedCounter;
  if (c.storedTarget >= 0) setup.prefs[BoostUiManager::kTargetKey] = c.storedTarget;
  setup.remoteConfig = c.remote;
  LaunchSkills(setup);
  ASSERT_EQ(Hud().TargetColorChangeLimit, c.firstTarget);
  // With nothing stored the counter would start far from the target, so it is put one brick short.
  // A stored counter is left alone, so that the loaded value itself is what the next brick pushes
  // over.
  if (c.storedCounter < 0) Hud().SetBrickDestroyCounter(c.firstTarget - 1);

  session->Tap({270.f, 480.f});  // one brick is enough; the turret may add its own
  ASSERT_TRUE(RunUntil([&] { return probe->openings == 1; }, 2.0));
  EXPECT_EQ(Hud().TargetColorChangeLimit, c.grownTarget);
  // The turret may break a brick or two after the reset, so this is a bound and not zero.
  EXPECT_LT(Hud().BrickDestroyCounter, 3) << "counting starts again";
  EXPECT_EQ(probe->openings, 1);
  session->Quit();
  // Read after the quit, so this is the value the next launch would find and not just the HUD's
  // field.
  EXPECT_EQ(engine::Preferences::GetInt(BoostUiManager::kTargetKey), c.grownTarget) << "the grown target is stored";
}

INSTANTIATE_TEST_SUITE_P(
    Targets, CounterTest,
    ::testing::Values(CounterCase{"Defaults", -1, -1, "", 1960, 2450},
                      CounterCase{"HalvesRoundToEven", 2449, 2450, "", 2450, 3062},
                      CounterCase{"EditedCounterAboveTheTarget", 5000, 1960, "", 1960, 2450},
                      CounterCase{"ZeroFloorsMendedToForty", -1, -1, R"({"Skill_Popup_Start_Floor_Count":"0"})", 1960, 2450},
                      CounterCase{"HugeFloorCountMendedToForty", -1, -1,
                                  R"({"Skill_Popup_Start_Floor_Count":"99999999"})", 1960, 2450},
                      CounterCase{"ShrinkingMultiplierMended", -1, -1,
                                  R"({"Skill_Popup_Target_Count_Multiplier":"0.5"})", 1960, 2450},
                      CounterCase{"StoredZeroTargetMended", 1959, 0, "", 1960, 2450},
                      CounterCase{"RemoteTuning", -1, -1,
                                  R"({"Skill_Popup_Start_Floor_Count":"2","Skill_Popup_Target_Count_Multiplier":"2"})",
                                  98, 196}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoostHudTest, TheCounterFollowsEveryBrickBrokenAndFillsTheBar) {
  LaunchSkills();
  const int before = Hud().BrickDestroyCounter;
  // Both counts start from here, since bricks may already have fallen while the map was launching.
  const int broken = session->stats().bricksBroken();
  for (int i = 0; i < 5; ++i) session->Tap({270.f, 480.f});
  Advance(1.0);
  const int counted = Hud().BrickDestroyCounter - before;
  EXPECT_GE(counted, 4);
  EXPECT_EQ(counted, session->stats().bricksBroken() - broken) << "taps and turrets alike";
  EXPECT_EQ(Shown("skill_counter"), std::to_string(Hud().BrickDestroyCounter) + " / 1960");
  engine::Image* fill = nullptr;
  // The fill image is found as a sibling of the counter's label, so both have to stay under the
  // same parent.
  for (auto& child : engine::UiRegistry::FindText("skill_counter")->transform().parent()->gameObject().children())
    if (child->name() == "skill_bar_fill") fill = child->GetComponent<engine::Image>();
  ASSERT_NE(fill, nullptr);
  EXPECT_FLOAT_EQ(fill->fillAmount(), Hud().BrickDestroyCounter / 1960.f);
}

TEST_F(BoostHudTest, MinusOneTurnsSkillPanelsOffAndLeavesTheStoredValues) {
  test::SkillSetup setup;
  setup.remoteConfig = R"({"Skill_Popup_Start_Floor_Count":"-1"})";
  // Seven of eight is one brick short: if counting were still on, the five taps would open the
  // panel and change both values.
  setup.prefs = {{BoostUiManager::kCounterKey, 7}, {BoostUiManager::kTargetKey, 8}};
  LaunchSkills(setup);
  for (int i = 0; i < 5; ++i) session->Tap({270.f, 480.f});
  Advance(3.0);
  EXPECT_EQ(Hud().BrickDestroyCounter, 7);
  EXPECT_EQ(probe->openings, 0);
  EXPECT_EQ(Shown("skill_counter"), "") << "the bar is hidden";
  session->Quit();
  EXPECT_EQ(engine::Preferences::GetInt(BoostUiManager::kCounterKey), 7);
  EXPECT_EQ(engine::Preferences::GetInt(BoostUiManager::kTargetKey), 8);
}

TEST_F(BoostHudTest, TheCounterIsStoredAtTheSavesAndSurvivesARelaunch) {
  LaunchSkills();
  for (int i = 0; i < 4; ++i) session->Tap({270.f, 480.f});
  Advance(10.5);  // the first periodic save
  // The default of -1 tells a counter that was never saved from a saved zero.
  const int stored = engine::Preferences::GetInt(BoostUiManager::kCounterKey, -1);
  EXPECT_GE(stored, 4) << "a crash now would keep these bricks";
  // Bricks broken between the save and this line are in the live counter but not yet in the stored
  // one.
  EXPECT_LE(stored, Hud().BrickDestroyCounter);

  const int counted = Hud().BrickDestroyCounter;
  Relaunch();
  // Compared with the live counter, not with the periodic save, so the bricks broken after that
  // save have to survive as well.
  EXPECT_EQ(Hud().BrickDestroyCounter, counted);
  EXPECT_EQ(Hud().TargetColorChangeLimit, 1960);
}

TEST_F(BoostHudTest, IncomeBoostPanelCountsDownAndGoes) {
  LaunchSkills();
  EXPECT_FALSE(IsOpen("income_boost_panel"));
  // The 65 seconds are followed to both sides of the end: 35 left after 30 s, still open at 64.9
  // s, gone at 65.1 s.
  game::EventManager::UseIncomeBoost.Raise(65.f);
  EXPECT_TRUE(IsOpen("income_boost_panel"));
  EXPECT_EQ(Shown("income_boost_time"), "01:05");
  Advance(30.0);
  EXPECT_EQ(Shown("income_boost_time"), "00:35");
  Advance(34.9);
  EXPECT_TRUE(IsOpen("income_boost_panel"));
  Advance(0.2);
  EXPECT_FALSE(IsOpen("income_boost_panel"));
}

TEST_F(BoostHudTest, NoVideoNoticeGoesByItselfEvenWhileTheGameStandsStill) {
  LaunchSkills();
  // The ticket is held through the whole test, so the notice has to time itself out during a
  // pause. It is closed at the end because the registry is static and outlives this test.
  const game::PauseRegistry::Ticket frozen = game::PauseRegistry::Open("test");
  game::EventManager::OnAdIsNotReady.Raise();
  session->Frames(1);
  EXPECT_TRUE(IsOpen("ad_not_ready"));
  EXPECT_EQ(Shown("ad_not_ready_text"), "NO VIDEO READY\nTRY AGAIN SOON");
  EXPECT_TRUE(RunUntil([&] { return !IsOpen("ad_not_ready"); }, 3.0));
  game::EventManager::OnAdIsNotReady.Raise();  // and it comes back for the next refusal
  EXPECT_TRUE(IsOpen("ad_not_ready"));
  game::PauseRegistry::Close(frozen);
}

TEST_F(BoostHudTest, TheRopeVariantFillsWithTheCounter) {
  LaunchSkills();
  engine::GameObject* platform = nullptr;
  for (auto& root : engine::SceneManager::Get().GetActiveScene().roots())
    if (root->name() == "Platform") platform = root.get();
  ASSERT_NE(platform, nullptr);
  // Leaves RopeHolder as the one active variant; the frame after it runs before the controller is
  // looked up.
  for (auto& holder : platform->children()) holder->SetActive(holder->name() == "RopeHolder");
  session->Frames(1);
  auto* rope = engine::SceneManager::Get().FindObjectOfType<game::RopeController>();
  ASSERT_NE(rope, nullptr);
  ASSERT_NE(rope->rope(), nullptr);

  // Half of 1960 is 980, for which the rope is expected at a stretching scale of 0.375.
  Hud().SetBrickDestroyCounter(Hud().TargetColorChangeLimit / 2);
  rope->CalculateRopeThings();  // as it does with every piece it catches
  EXPECT_FLOAT_EQ(rope->rope()->stretchingScale(), 0.375f) << "half way to the panel, half way tight";
}

}  // namespace
