// The skill panel on the real map, played with a finger: its delay, the free pick, the claim
// of a second card for a video, no-thanks, the game held still, the rotation across panels,
// and each of the eight skills acting in play once picked.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "app/AppContext.h"
#include "engine/Engine.h"
#include "engine/platform/Haptics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/boosts/GodController.h"
#include "game/boosts/SkillFixture.h"
#include "game/core/LevelPersistData.h"
#include "game/core/PauseRegistry.h"
#include "game/fleet/LevelManager.h"
#include "game/monetisation/AdManager.h"
#include "game/publisher/RewardedAdClient.h"
#include "game/tower/TowerController.h"
#include "game/turrets/LaserController.h"
#include "game/turrets/SplineController.h"

namespace {

using Type = game::SkillSettings::SkillTypes;
using PanelState = game::SkillCanvasController::PanelState;

// The records in load order, as the cards name them.
const std::vector<std::string> kLoadOrder = {"DOUBLE SHOT", "BONUS TURRET", "AUTO SPIN", "PIERCING",
                                             "LEVEL UP",    "WIDE TAP",     "RAPID FIRE", "GLOW ROUTE"};
// Runs parallel to kLoadOrder: the same index means the same skill in both lists, one as the card
// shows it and one as the remote keys spell it. A skill added or moved in one list must move in
// the other, because Order and the effect cases index by load position.
const std::vector<std::string> kObjectNames = {"Skill_1_DoubleShot",   "Skill_2_BonusTurret", "Skill_3_AutoSpin",
                                               "Skill_4_PiercingShots", "Skill_5_LevelUp",     "Skill_6_WideTap",
                                               "Skill_7_MaxFireRate",  "Skill_8_SpecialRoute"};

// Remote keys that put the records in this order of load-order positions.
std::string Order(const std::vector<int>& loadPositions) {
  // Each key is an object name and each value its place in the rotation, written as a string.
  // Order({7, 6, ...}) starts {"Skill_8_SpecialRoute":"0","Skill_7_MaxFireRate":"1". The opening
  // brace stays at index 0, which is why callers can splice extra pairs in at position 1.
  std::string json = "{";
  for (size_t at = 0; at < loadPositions.size(); ++at)
    json += (at ? ",\"" : "\"") + kObjectNames[static_cast<size_t>(loadPositions[at])] + "\":\"" + std::to_string(at) + "\"";
  return json + "}";
}

// A suite of its own, so that the parameterised suites below can inherit the fixture's helpers and
// add their case type.
class SkillPanelTest : public test::SkillFixture {};

TEST_F(SkillPanelTest, FreePickThenNoThanksWithTheGameStandingStillMeanwhile) {
  LaunchSkills();
  // One brick short of the target, so the single tap that follows fills the counter and starts the
  // wait.
  Hud().SetBrickDestroyCounter(Hud().TargetColorChangeLimit - 1);
  session->Tap({270.f, 480.f});
  ASSERT_TRUE(RunUntil([] { return Panel().state() == PanelState::Waiting; }, 1.0));
  // Stops just short of the one-second delay. The 0.3 s window further down then has to contain
  // its end, so a panel that came early or late would fail.
  Advance(0.9);
  EXPECT_EQ(Panel().state(), PanelState::Waiting) << "the panel comes a second after the target";
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
  ASSERT_TRUE(RunUntil([] { return Panel().state() == PanelState::Open; }, 0.3));

  EXPECT_TRUE(IsOpen("skill_panel"));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
  EXPECT_EQ(CardNames(), (std::vector<std::string>{"DOUBLE SHOT", "BONUS TURRET", "AUTO SPIN"}));
  EXPECT_EQ(Shown("skill_power_0"), "2X SHOTS");
  EXPECT_EQ(Shown("skill_power_1"), "") << "a permanent skill has no power label";
  EXPECT_EQ(Shown("skill_new_label_0"), "NEW");
  EXPECT_EQ(Shown("add_turret"), "") << "the upgrades are out of the way";
  EXPECT_EQ(Shown("title_add_turret"), "");
  EXPECT_EQ(engine::UiRegistry::FindButton("skill_no_thanks"), nullptr);
  EXPECT_EQ(engine::UiRegistry::FindButton("skill_claim_0"), nullptr) << "no claims before the free pick";
  // Game time at the moment of freezing. It is compared again after about a second of real frames,
  // which proves that the clock itself stopped and not just the turrets.
  const double frozenAt = engine::Time::timeAsDouble();

  // The count is taken before the tap and compared as a difference, so haptics from earlier play
  // do not matter.
  const int haptics = engine::Haptics::Count(engine::HapticType::Medium);
  ASSERT_TRUE(TapButton("skill_card_0"));
  ASSERT_EQ(probe->used.size(), 1u);
  // The skill arrives with its 20 seconds, the same figure the chip starts from below.
  EXPECT_EQ(probe->used[0], std::make_pair(Type::DoubleShoot, 20.f));
  EXPECT_EQ(engine::Haptics::Count(engine::HapticType::Medium), haptics + 1);
  EXPECT_EQ(Panel().state(), PanelState::Picked);
  EXPECT_NE(engine::UiRegistry::FindButton("skill_claim_1"), nullptr);
  EXPECT_NE(engine::UiRegistry::FindButton("skill_claim_2"), nullptr);
  EXPECT_EQ(engine::UiRegistry::FindButton("skill_card_1"), nullptr) << "the others only for a video now";
  ASSERT_EQ(Events("popup_shown event").size(), 1u);
  EXPECT_EQ(Events("popup_shown event")[0]["params"]["eventname"], "_skillOffer");
  const auto used = Events("skill_double_shot");
  ASSERT_EQ(used.size(), 1u);
  EXPECT_EQ(used[0]["params"]["skill_double_shot count"], 1);
  // After one use the event reads 1 while the preference already reads 2: the stored number runs
  // one ahead of the reported one.
  EXPECT_EQ(engine::Preferences::GetInt("skill_double_shot"), 2);

  // No thanks comes after a second of real time, while the game time stands still.
  Advance(0.9);
  EXPECT_EQ(engine::UiRegistry::FindButton("skill_no_thanks"), nullptr);
  EXPECT_TRUE(RunUntil([] { return engine::UiRegistry::FindButton("skill_no_thanks") != nullptr; }, 0.3));
  EXPECT_DOUBLE_EQ(engine::Time::timeAsDouble(), frozenAt);
  EXPECT_EQ(Shown("skill_chip_time_0"), "00:20") << "the free pick's timer waits for the panel to close";

  ASSERT_TRUE(TapButton("skill_no_thanks"));
  EXPECT_EQ(Panel().state(), PanelState::Closed);
  EXPECT_FALSE(IsOpen("skill_panel"));
  EXPECT_EQ(Events("popup_no_thanks").size(), 1u);
  // The panel is Closed straight after the tap, but the time scale and the upgrade titles are only
  // checked after one more frame.
  session->Frames(1);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_NE(Shown("title_add_turret"), "");
  EXPECT_EQ(probe->used.size(), 1u);

  // The chip counts the skill's time down and goes with it.
  Advance(10.0);
  EXPECT_EQ(Shown("skill_chip_time_0"), "00:10");
  ASSERT_EQ(Hud().chips().size(), 1u);
  EXPECT_EQ(Hud().chips()[0].name, "DOUBLE SHOT");
  // 10.0 + 10.1 s passes the skill's 20 s, so both the label and the chip's entry in the list must
  // be gone.
  Advance(10.1);
  EXPECT_EQ(Shown("skill_chip_time_0"), "");
  EXPECT_TRUE(Hud().chips().empty());
}

// An opening earned while the panel is up must neither restart the current panel nor get lost; it
// is held until this one closes.
TEST_F(SkillPanelTest, ABrickBrokenThroughTheOpenPanelEarnsTheNextPanel) {
  LaunchSkills();
  ASSERT_TRUE(OpenPanel());
  // A tap on the middle card takes it and, as every press does, the brick behind it.
  Hud().SetBrickDestroyCounter(Hud().TargetColorChangeLimit - 1);
  session->Tap({270.f, 480.f});
  // One opening from OpenPanel and one from the brick that filled the counter. The state is still
  // Picked, so the second request has not disturbed the pick.
  ASSERT_EQ(probe->openings, 2);
  ASSERT_EQ(Panel().state(), PanelState::Picked);
  // 1.5 s leaves room for the one second of real time before the no-thanks button appears.
  ASSERT_TRUE(RunUntil([] { return engine::UiRegistry::FindButton("skill_no_thanks") != nullptr; }, 1.5));
  ASSERT_TRUE(TapButton("skill_no_thanks"));
  EXPECT_EQ(Panel().state(), PanelState::Waiting) << "the panel it earned comes next";
  EXPECT_TRUE(RunUntil([] { return Panel().state() == PanelState::Open; }, 1.5));
}

// One way the ad service can answer. videoShows says whether the video popup opens, granted
// whether the second skill is used, and notice whether the "ad_not_ready" popup appears. notice is
// read only when nothing was granted.
struct ClaimCase {
  const char* ads;
  bool videoShows;
  bool granted;
  bool notice;
};

class SkillClaimTest : public SkillPanelTest, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(SkillClaimTest, ASecondCardForAVideo) {
  const ClaimCase& c = GetParam();
  test::SkillSetup setup;
  setup.ads = c.ads;
  LaunchSkills(setup);
  // The "unavailable" case expects no video anyway, so it runs in every build. The name is wrapped
  // in a string so that the text is compared and not the pointers.
  if (!game::AdManager::Registered() && c.ads != std::string("unavailable"))
    GTEST_SKIP() << "this build has no rewarded videos yet";
  ASSERT_TRUE(OpenPanel());
  ASSERT_TRUE(TapButton("skill_card_0"));
  ASSERT_TRUE(TapButton("skill_claim_2"));
  // RunUntil returns false when the half second runs out, so this one line checks both that a
  // video opens and that none does.
  EXPECT_EQ(RunUntil([&] { return IsOpen("ad_video"); }, 0.5), c.videoShows);
  if (c.videoShows) {  // watched to the end of its countdown, then closed
    // The video runs its full length in the "skip" case too, so the missing reward there comes
    // from the ad's answer and not from closing it early.
    Advance(game::RewardedAdClient::kDefaultVideoLength + 0.5);
    ASSERT_TRUE(TapButton("ad_close"));
  }
  session->Frames(2);

  if (c.granted) {
    ASSERT_EQ(probe->used.size(), 2u);
    // Claim button 2 belongs to the third card, AUTO SPIN in the load order, which is the
    // TowerAutoRotate type.
    EXPECT_EQ(probe->used[1].first, Type::TowerAutoRotate);
    EXPECT_EQ(Panel().state(), PanelState::Closed);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_EQ(Events("skill_auto_spin").size(), 1u);
  } else {
    EXPECT_EQ(probe->used.size(), 1u);
    EXPECT_EQ(Panel().state(), PanelState::Picked) << "the panel stays open";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f) << "and the game stays still";
    EXPECT_EQ(IsOpen("ad_not_ready"), c.notice);
    // A claim that fails must leave a way out: the no-thanks button still comes, closes the panel
    // and lets time run again.
    ASSERT_TRUE(RunUntil([] { return engine::UiRegistry::FindButton("skill_no_thanks") != nullptr; }, 1.5));
    ASSERT_TRUE(TapButton("skill_no_thanks"));
    session->Frames(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
  }
}

// "unavailable" and "fail" both show no video and grant nothing; they differ in the notice, which
// only "unavailable" raises. "skip" is the case where a video plays but pays nothing.
INSTANTIATE_TEST_SUITE_P(Ads, SkillClaimTest,
                         ::testing::Values(ClaimCase{"available", true, true, false},
                                           ClaimCase{"unavailable", false, false, true},
                                           ClaimCase{"skip", true, false, false}, ClaimCase{"fail", false, false, false}),
                         [](const auto& info) { return std::string(info.param.ads); });

TEST_F(SkillPanelTest, WithoutRemoteOrderEverySkillIsOfferedOnceBeforeAnyRepeats) {
  LaunchSkills();
  std::vector<std::string> firstCards;
  // Eight skills plus one more panel, to see the rotation come round to its start.
  for (int panel = 0; panel < 9; ++panel) {
    ASSERT_TRUE(OpenPanel()) << "panel " << panel;
    // The first card is enough to follow the rotation, since the start moves by one each time:
    // panel 0 deals positions 0, 1, 2 and panel 1 deals 1, 2, 3. Two of its three cards have
    // therefore been seen before, and only the last is new.
    firstCards.push_back(CardNames().at(0));
    if (panel == 1) {
      EXPECT_EQ(Shown("skill_new_label_0"), "") << "BONUS TURRET was new on the first panel";
      EXPECT_EQ(Shown("skill_new_label_2"), "NEW") << "PIERCING is offered for the first time";
    }
    PickFirstAndDecline();
    // The index is stored as 1 to 8 and not wrapped to 0: panel 7 leaves 8, and panel 8, which
    // starts again from the first skill, leaves 1.
    EXPECT_EQ(engine::Preferences::GetInt(game::SkillCanvasController::kIndexKey), panel % 8 + 1);
  }
  std::vector<std::string> expected = kLoadOrder;
  expected.push_back(kLoadOrder[0]);
  EXPECT_EQ(firstCards, expected);
}

// An empty storedIndex leaves the preference unset, as on a first launch. cards holds the three
// names expected on the first panel, from left to right.
struct RotationCase {
  const char* name;
  std::string remote;
  std::optional<int> storedIndex;
  std::vector<std::string> cards;
};

class SkillRotationTest : public SkillPanelTest, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(SkillRotationTest, TheFirstPanelDealsFromThisPlace) {
  const RotationCase& c = GetParam();
  test::SkillSetup setup;
  setup.remoteConfig = c.remote;
  // Goes into the setup and not straight into the preferences, so that the value is in place when
  // the app starts.
  if (c.storedIndex) setup.prefs[game::SkillCanvasController::kIndexKey] = *c.storedIndex;
  LaunchSkills(setup);
  ASSERT_TRUE(OpenPanel());
  EXPECT_EQ(CardNames(), c.cards);
}

// A remote order counts only as a whole: one lone key, or a key given twice, falls back to the
// load order. The replace call inserts a second AutoSpin pair after the brace, so "0" is claimed
// twice as well. Stored index 6 deals positions 6, 7, 0, and 8 starts again at 0. An index of 99
// reads as 0 and is not wrapped, since 99 % 8 = 3 would put LEVEL UP first.
INSTANTIATE_TEST_SUITE_P(
    Orders, SkillRotationTest,
    ::testing::Values(
        RotationCase{"RemotePermutation", Order({7, 6, 5, 4, 3, 2, 1, 0}), std::nullopt, {"GLOW ROUTE", "RAPID FIRE", "WIDE TAP"}},
        RotationCase{"IncompleteRemoteKeysKeepTheLoadOrder", R"({"Skill_8_SpecialRoute":"0"})", std::nullopt,
                     {"DOUBLE SHOT", "BONUS TURRET", "AUTO SPIN"}},
        RotationCase{"RepeatedRemoteKeysKeepTheLoadOrder",
                     Order({0, 1, 2, 3, 4, 5, 6, 7}).replace(1, 0, "\"Skill_3_AutoSpin\":\"0\","), std::nullopt,
                     {"DOUBLE SHOT", "BONUS TURRET", "AUTO SPIN"}},
        RotationCase{"StoredIndexWrapsAroundTheEnd", "", 6, {"RAPID FIRE", "GLOW ROUTE", "DOUBLE SHOT"}},
        RotationCase{"StoredIndexAtTheEndStartsAgain", "", 8, {"DOUBLE SHOT", "BONUS TURRET", "AUTO SPIN"}},
        RotationCase{"StoredIndexBeyondTheRotationReadsZero", "", 99, {"DOUBLE SHOT", "BONUS TURRET", "AUTO SPIN"}},
        RotationCase{"NegativeStoredIndexReadsZero", "", -7, {"DOUBLE SHOT", "BONUS TURRET", "AUTO SPIN"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkillPanelTest, SkillsThatCannotActAreSkippedAndSoAreTheirReplacements) {
  // A full roster of level-5 turrets: neither a bonus turret nor a level-up can act.
  test::SkillSetup setup;
  setup.remoteConfig = Order({1, 4, 0, 2, 3, 5, 6, 7});  // BONUS TURRET, LEVEL UP, DOUBLE SHOT, ...
  setup.levelList = "5,5,5,5,5,5";
  setup.levelRecord = R"({"LaserCount":6,"MaxLaserCountLevel":6})";
  LaunchSkills(setup);
  ASSERT_TRUE(OpenPanel());
  // The rotation begins with positions 1 and 4, and neither can act. The deal moves past both and
  // fills the three cards from 0, 2 and 3.
  EXPECT_EQ(CardNames(), (std::vector<std::string>{"DOUBLE SHOT", "AUTO SPIN", "PIERCING"}));
}

// acting must be false before the pick and true after it. timed separates skills that run out, and
// show a chip, from those that change the roster for good.
struct EffectCase {
  const char* name;
  int loadPosition;
  std::function<bool()> acting;  // true while the skill acts
  bool timed;
};

class SkillEffectTest : public SkillPanelTest, public ::testing::WithParamInterface<EffectCase> {};

game::GodController& God() { return *game::GodController::Instance(); }
// Counts every entry of the list, empty ones included, whereas LowestLevel passes over null
// entries.
int TurretCount() { return static_cast<int>(game::LevelManager::Instance()->AllLasersInGame.size()); }
int LowestLevel() {
  // Returned unchanged when there are no turrets, so an empty roster cannot pass for one at level
  // 2.
  int lowest = 99;
  for (auto& t : game::LevelManager::Instance()->AllLasersInGame)
    if (t) lowest = std::min(lowest, t->LaserLevel);
  return lowest;
}
// Judges by the first particle system under the route object and reads false when there is none.
// The map must be loaded, as the route object is used without a check.
bool RouteSparkles() {
  std::vector<engine::ParticleSystem*> sparkles;
  engine::SceneManager::Get().FindObjectOfType<game::SplineController>()->gameObject().GetComponentsInChildren(sparkles, true);
  return !sparkles.empty() && sparkles.front()->gameObject().activeSelf();
}

TEST_P(SkillEffectTest, ThePickedSkillActsInPlay) {
  const EffectCase& c = GetParam();
  test::SkillSetup setup;
  // The tested skill goes first and the rest follow in load order, so it is always the card that
  // PickFirstAndDecline takes. Position 3 gives 3, 0, 1, 2, 4, 5, 6, 7.
  std::vector<int> order = {c.loadPosition};
  for (int i = 0; i < 8; ++i)
    if (i != c.loadPosition) order.push_back(i);
  setup.remoteConfig = Order(order);
  // Spliced in after the opening brace, with its own trailing comma to keep the JSON valid. It
  // cuts the duration to 5 seconds, which the chip and the expiry checks below rely on.
  setup.remoteConfig.insert(1, "\"" + kObjectNames[static_cast<size_t>(c.loadPosition)] + "_Duration\":\"5\",");
  // Two turrets with the lowest at level 1 leave room for both permanent skills: a bonus makes
  // three, and a level-up raises the lowest to 2.
  setup.levelList = "1,2";
  setup.levelRecord = R"({"LaserCount":2})";
  LaunchSkills(setup);
  const int turrets = TurretCount();
  ASSERT_TRUE(OpenPanel());
  ASSERT_FALSE(c.acting());
  PickFirstAndDecline();
  session->Frames(2);
  EXPECT_TRUE(c.acting());
  if (c.name == std::string("BonusTurret")) {
    EXPECT_EQ(TurretCount(), turrets + 1);
  }
  if (!c.timed) {
    EXPECT_TRUE(Hud().chips().empty()) << "a permanent skill has no timer";
    return;
  }
  EXPECT_EQ(Shown("skill_chip_time_0"), "00:05");
  Advance(4.0);
  EXPECT_TRUE(c.acting());
  // 4.0 + 1.2 s is just past the 5 seconds, so the skill is seen acting late in its time and
  // stopped soon after.
  Advance(1.2);
  EXPECT_FALSE(c.acting()) << "its time is up";
  EXPECT_EQ(Shown("skill_chip_time_0"), "") << "and its chip is gone";
}

// The number in each case is the skill's load position. The checks run inside the test body, after
// the launch, so they can reach scene objects that do not exist when the cases are built.
INSTANTIATE_TEST_SUITE_P(
    Skills, SkillEffectTest,
    ::testing::Values(
        EffectCase{"DoubleShot", 0, [] { return God().IsDoubleShootBoostActive; }, true},
        EffectCase{"BonusTurret", 1, [] { return TurretCount() == 3; }, false},
        EffectCase{"TowerAutoRotate", 2,
                   [] { return engine::SceneManager::Get().FindObjectOfType<game::TowerController>()->isAutoRotating(); },
                   true},
        EffectCase{"HoleTurrets", 3, [] { return God().IsBulletsUnstoppable; }, true},
        EffectCase{"TurretLevelUp", 4, [] { return LowestLevel() == 2; }, false},
        EffectCase{"MultipleClickArea", 5, [] { return God().isMultipleAreaClick(); }, true},
        EffectCase{"MaxFireRate", 6, [] { return God().FireRateMultiplier == 4.f; }, true},
        EffectCase{"SpecialRoute", 7, [] { return RouteSparkles(); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The panel with no skill records at all, in a scene of its own.
TEST(SkillPanelWithoutRecordsTest, TheBrickCounterFillingOpensNothingAndFreezesNothing) {
  // Declared first so that it is destroyed last, after the engine and the context that was given
  // its path.
  test::TempFolder folder;
  app::AppContext context{{folder.Path()}};  // a fresh app
  engine::Engine engine;
  engine.scenes().SetBuild({{"Empty", [](engine::Scene& scene) {
                               engine::GameObject& root = scene.CreateObject("skill_canvas");
                               engine::GameObject& cards = root.CreateChild("skill_panel");
                               cards.CreateChild("card").AddComponent<game::SkillButton>();
                               game::SkillCanvasController::Settings settings;
                               settings.triplePanel = cards.ref();
                               // A folder name with no records behind it, so the controller has a
                               // card to fill but no skill to deal.
                               settings.skillsFolder = "NoSkillsHere";
                               root.AddComponent<game::SkillCanvasController>(std::move(settings));
                             }}});
  engine.scenes().LoadScene(0);
  engine.Frame(1.0 / 60);
  game::EventManager::OnOpenSkillUi.Raise();
  // 90 frames of 1/60 s make 1.5 s, longer than the second a panel normally waits, so a late
  // opening would show up here.
  for (int i = 0; i < 90; ++i) engine.Frame(1.0 / 60);
  auto* panel = engine.scenes().FindObjectOfType<game::SkillCanvasController>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->state(), PanelState::Closed);
  EXPECT_FALSE(game::PauseRegistry::IsPaused());
  EXPECT_FLOAT_EQ(engine.clock().timeScale, 1.f);
}

}  // namespace
