// The HUD's money, prices and the four upgrade buttons on a real map: what they read and when
// they can be pressed, the merge button's route lock, and the free buttons' offers.
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiAnimator.h"
#include "game/fleet/LevelManager.h"
#include "game/fleet/UpgradeRules.h"
#include "game/ui/HudTexts.h"

namespace test {
namespace {

using engine::UiMaterial;

// The upgrade buttons are driven here by setting prices, money and the roster's merge flags by
// hand, then asking for a redraw or raising the event the HUD listens to. The checks compare what
// the HUD draws with what UpgradeRules answers for the same action, so the two cannot drift apart
// unnoticed. Launching comes first, then the prices and money, then Redraw, since values written
// directly are picked up by the redraw. The later tests press a real button and let income run, to
// check purchases and how often the buttons are worked out again.
class HudUpgradeButtonsTest : public HudFixture {
 protected:
  // One price for all four buttons lets a single money value decide each of them. Tests call it
  // after LaunchMap and redraw afterwards.
  void SetPrices(float price) {
    Remote().LaserUpgradeCost = Remote().RouteUpgradeCost = Remote().IncomeUpgradeCost = Remote().MergeUpgradeCost =
        price;
  }
  // Both the press state and the look are checked, because a button could be grey and still take
  // presses. The route-locked merge does not fit this pair: it refuses presses but keeps the
  // normal material.
  void ExpectEnabled(const std::string& button, bool enabled) {
    EXPECT_EQ(ButtonNamed(button).interactable, enabled) << button;
    EXPECT_EQ(FaceOf(button).material(), enabled ? UiMaterial::Normal : UiMaterial::Grey) << button;
  }
  // Looked up at each call, so a test that quits and launches again holds no reference from the
  // earlier session.
  static game::LevelManager& Roster() { return *game::LevelManager::Instance(); }
};

TEST_F(HudUpgradeButtonsTest, MoneyAndPricesReadAbbreviated) {
  LaunchMap({});
  Global().CurrentMoney = 999;
  Redraw();
  EXPECT_EQ(TextOf("money"), "999");
  EXPECT_EQ(TextOf("level"), "LEVEL 1");
  Global().CurrentMoney = 1500;
  Remote().LaserUpgradeCost = 2000000;
  Redraw();
  EXPECT_EQ(TextOf("money"), "1.5K");
  EXPECT_EQ(TextOf("price_add_turret"), "$2.0M");
  const auto shown = Visible();
  EXPECT_EQ(shown.at("money"), "1.5K");
  EXPECT_EQ(shown.at("price_add_turret"), "$2.0M");
  // The next map's price is compared with the plain money format, which has no dollar sign, unlike
  // the upgrade prices.
  EXPECT_EQ(shown.at("next_map_price"), game::HudTexts::Money(Remote().NextMapCost));
}

TEST_F(HudUpgradeButtonsTest, EachUpgradeIsEnabledWhenAffordableAndUnderItsCap) {
  struct Case {
    const char* button;
    const char* price;
    game::HudAction action;
    std::string record;
    float money;
    bool enabled;
    std::string label;
    game::Standing standing;  // the reason the HUD draws the button from
    bool canMerge = false;  // the roster's word on a group of three (the route lock has a test of its own)
  };
  using game::Standing;
  // 99 and 100 stand on either side of the price, and having exactly the price is enough. A count
  // at its cap wins over any wealth: six turrets with a million read MAX TURRET, while five
  // turrets with no money still show $100. The last merge row has the money but no group to merge,
  // so it is unavailable and keeps its price label.
  const Case cases[] = {
      {"add_turret", "price_add_turret", game::HudAction::AddTurret, "{}", 99, false, "$100", Standing::TooPoor},
      {"add_turret", "price_add_turret", game::HudAction::AddTurret, "{}", 100, true, "$100", Standing::Affordable},
      {"add_turret", "price_add_turret", game::HudAction::AddTurret, R"({"LaserCount":6})", 1e6f, false, "MAX TURRET",
       Standing::AtCap},
      {"add_turret", "price_add_turret", game::HudAction::AddTurret, R"({"LaserCount":5})", 0, false, "$100", Standing::TooPoor},
      {"add_route", "price_add_route", game::HudAction::AddRoute, "{}", 100, true, "$100", Standing::Affordable},
      {"add_route", "price_add_route", game::HudAction::AddRoute, R"({"RouteCount":10})", 1e6f, false, "MAX ROUTE",
       Standing::AtCap},
      {"income", "price_income", game::HudAction::Income, "{}", 99, false, "$100", Standing::TooPoor},
      {"income", "price_income", game::HudAction::Income, R"({"IncomeLevel":200})", 1e6f, false, "MAX INCOME",
       Standing::AtCap},
      {"merge", "price_merge", game::HudAction::Merge, "{}", 100, true, "$100", Standing::Affordable, true},
      {"merge", "price_merge", game::HudAction::Merge, "{}", 99, false, "$100", Standing::TooPoor, true},
      {"merge", "price_merge", game::HudAction::Merge, "{}", 1e6f, false, "$100", Standing::Unavailable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " " + c.record + " money " + std::to_string(c.money));
    LaunchMap({.levelRecord = c.record});
    SetPrices(100);
    Global().CurrentMoney = c.money;
    // Both merge flags are overwritten after the launch, so the row decides the merge's standing
    // and not what the roster worked out from the record.
    Roster().ShouldMergeButtonActive = c.canMerge;
    Roster().IsRouteLock = false;
    Redraw();
    ExpectEnabled(c.button, c.enabled);
    EXPECT_EQ(TextOf(c.price), c.label);
    EXPECT_EQ(game::UpgradeRules::Judge(c.action), c.standing);
    EXPECT_FALSE(Shown("merge_lock"));
    // `press NAME` and the autoplay bot ask the same rules the HUD drew from.
    EXPECT_EQ(game::UpgradeRules::Allowed(c.action), c.enabled) << "the HUD and the automation's rules agree";
    // The session ends here so that the next row starts from its own level record.
    Quit();
  }
}

TEST_F(HudUpgradeButtonsTest, MergeBlockedOnlyByRoutesShowsTheLockAndPulsesTheTurretButtonOnce) {
  // With a million in hand, money cannot be what blocks the merge.
  LaunchMap({.money = 1e6f});
  Roster().ShouldMergeButtonActive = false;
  Roster().IsRouteLock = true;
  // The arguments repeat the two flags just set: no merge possible, routes missing. The event is
  // raised without a Redraw, so the lock and the pulse must come from the HUD's own handler.
  game::EventManager::OnMergeButtonActive.Raise(false, true);

  EXPECT_EQ(TextOf("price_merge"), "Route\nNeeded");
  EXPECT_TRUE(Shown("merge_lock"));
  EXPECT_FALSE(ButtonNamed("merge").interactable);
  EXPECT_EQ(FaceOf("merge").sprite, Hud().references().redMergeButton);
  // The red sprite carries the locked look, so the material stays normal although the button
  // cannot be pressed.
  EXPECT_EQ(FaceOf("merge").material(), UiMaterial::Normal);
  EXPECT_EQ(game::UpgradeRules::Judge(game::HudAction::Merge), game::Standing::RouteLocked);
  EXPECT_FALSE(game::UpgradeRules::Allowed(game::HudAction::Merge)) << "the HUD and the automation's rules agree";

  engine::Transform& turretButton = Find("turret_screen")->transform();
  // A quarter second is the middle of the first half-second swing, where the button is clearly
  // enlarged.
  Advance(0.25);
  EXPECT_GT(turretButton.localScale().x, 1.05f);
  Advance(0.75);
  game::EventManager::OnMergeButtonActive.Raise(false, true);  // the badge is up: no new pulse
  // This is 3.3 s after the first call, and six swings take 3.0 s. A pulse restarted by the second
  // call at 1.0 s would run until 4.0 s, so the button would still be off its normal size here and
  // at the second look at 3.6 s.
  Advance(2.3);                                                // six half-second swings from the first call are over
  EXPECT_NEAR(turretButton.localScale().x, 1.f, 1e-3f);
  Advance(0.3);
  EXPECT_NEAR(turretButton.localScale().x, 1.f, 1e-3f);
  EXPECT_TRUE(Shown("merge_lock")) << "income redraws keep the lock while routes are missing";
  EXPECT_EQ(TextOf("price_merge"), "Route\nNeeded");
}

TEST_F(HudUpgradeButtonsTest, MergePossibleIsEnabledWhenAffordableAndGreyOtherwise) {
  LaunchMap({});
  SetPrices(100);
  Roster().ShouldMergeButtonActive = true;
  Roster().IsRouteLock = false;
  Global().CurrentMoney = 100;
  Redraw();
  ExpectEnabled("merge", true);
  EXPECT_EQ(FaceOf("merge").sprite, Hud().references().mergeStandartIcon);
  EXPECT_FALSE(Shown("merge_lock"));
  EXPECT_EQ(TextOf("price_merge"), "$100");

  Global().CurrentMoney = 99;
  Redraw();
  // One coin short gives a grey button without the lock, which belongs to missing routes only.
  ExpectEnabled("merge", false);
  EXPECT_FALSE(Shown("merge_lock"));
}

TEST_F(HudUpgradeButtonsTest, FreeButtonsAreOfferedForWhatCannotBeBought) {
  LaunchMap({});
  SetPrices(100);
  // No money against prices of 100 makes every upgrade unaffordable, which is what the free
  // buttons wait for.
  Global().CurrentMoney = 0;
  Redraw();
  for (const char* free : {"free_add_turret", "free_add_route", "free_income", "free_merge"})
    EXPECT_FALSE(Shown(free)) << free << ": nothing is offered before the offer starts";

  // The offer is opened first and the redraw then brings the buttons up.
  game::EventManager::OpenIncrementalOffer.Raise(true);
  Redraw();
  EXPECT_TRUE(Shown("free_add_turret"));
  EXPECT_TRUE(Shown("free_add_route"));
  EXPECT_TRUE(Shown("free_income"));
  EXPECT_FALSE(Shown("free_merge")) << "no merge is possible";
  EXPECT_TRUE(Find("free_add_turret")->GetComponent<engine::UiAnimator>()->IsInState("Free Button"));

  // The merge's free twin comes when the roster reports a merge the player cannot pay for.
  Roster().ShouldMergeButtonActive = true;
  // The free merge appears on the event itself, with no Redraw between the raise and the check.
  game::EventManager::OnMergeButtonActive.Raise(true, false);
  EXPECT_TRUE(Shown("free_merge"));
  Redraw();
  EXPECT_TRUE(Shown("free_merge")) << "a redraw keeps it";

  Global().CurrentMoney = 100;  // affordable: the paid buttons take over
  Redraw();
  for (const char* free : {"free_add_turret", "free_add_route", "free_income", "free_merge"})
    EXPECT_FALSE(Shown(free)) << free;

  // Back to no money while the offer is still open, so that it is the closing of the offer, and
  // not wealth, that hides the buttons below. That check follows the event directly, without a
  // redraw.
  Global().CurrentMoney = 0;
  Redraw();
  game::EventManager::OpenIncrementalOffer.Raise(false);
  for (const char* free : {"free_add_turret", "free_add_route", "free_income", "free_merge"})
    EXPECT_FALSE(Shown(free)) << free;
}

TEST_F(HudUpgradeButtonsTest, AFreeAddTurretNeedsRoomForTwo) {
  // The cap is six turrets, so five leave room for one, not for the two that a free add needs.
  LaunchMap({.levelRecord = R"({"LaserCount":5})"});
  SetPrices(100);
  game::EventManager::OpenIncrementalOffer.Raise(true);
  Global().CurrentMoney = 0;
  Redraw();
  EXPECT_FALSE(Shown("free_add_turret"));
  // The paid button still shows its price, so only the free twin is held back by the room for two.
  EXPECT_EQ(TextOf("price_add_turret"), "$100");
}

TEST_F(HudUpgradeButtonsTest, APressOnAddTurretBuysATurretThroughTheHitTest) {
  LaunchMap({});
  SetPrices(100);
  Global().CurrentMoney = 150;
  Redraw();
  // The roster's own list is counted as well as the saved LaserCount, so a purchase that changed
  // only one of them would fail.
  const size_t before = Roster().AllLasersInGame.size();
  Press("add_turret");
  EXPECT_EQ(Level().LaserCount, 2);
  EXPECT_EQ(Roster().AllLasersInGame.size(), before + 1);
  EXPECT_NEAR(Global().CurrentMoney, 50.f, 2.f);  // less a second's income at most
  EXPECT_NE(TextOf("price_add_turret"), "$100") << "the price grew";

  Global().CurrentMoney = 1;
  Redraw();
  Press("add_turret");
  EXPECT_EQ(Level().LaserCount, 2) << "a greyed button buys nothing";
}

TEST_F(HudUpgradeButtonsTest, IncomeStepsRedrawTheMoneyButTheButtonsOnlyWhenAnUpgradeBecomesAffordable) {
  LaunchMap({.money = 0});  // one level-1 turret: one coin a step
  // The other three prices are far out of reach, so only the add-turret can become affordable
  // while income runs.
  SetPrices(1e6f);
  const float start = Global().CurrentMoney;
  // Half a coin between two steps keeps the comparison clear: the fourth step gives start + 4,
  // just short, and the fifth gives start + 5, enough.
  Remote().LaserUpgradeCost = start + 4.5f;  // affordable from the fifth step on
  Redraw();
  // Read after the explicit Redraw, so that call is not counted among the redraws caused by
  // income.
  const int redraws = Hud().buttonRedraws();
  auto playUntilMoney = [&](float target) {
    // Playing frame by frame stops at the step that reaches the target. The limit of 600 frames
    // ends the loop if money stands still, and the checks after it then fail.
    for (int frame = 0; frame < 600 && Global().CurrentMoney < target; ++frame) session->Frames(1);
  };

  // Four steps change no button: the label follows the money, the buttons stay as drawn.
  playUntilMoney(start + 4.f);
  // The remaining checks rest on being exactly four steps in, so a different income or an
  // overshoot stops the test here.
  ASSERT_FLOAT_EQ(Global().CurrentMoney, start + 4.f);
  EXPECT_EQ(Hud().buttonRedraws(), redraws);
  EXPECT_EQ(TextOf("money"), game::HudTexts::Money(Global().CurrentMoney));
  ExpectEnabled("add_turret", false);

  // The step that makes the add-turret affordable works the buttons out again, once.
  playUntilMoney(start + 5.f);
  EXPECT_EQ(Hud().buttonRedraws(), redraws + 1);
  ExpectEnabled("add_turret", true);
  // The buttons were worked out again, yet this one must stay grey because its price is still a
  // million.
  ExpectEnabled("add_route", false);
}

}  // namespace
}  // namespace test
