// The income offer as a player meets it: its blink cycle once announced, a claim that doubles
// the income for its duration and brings the offer back a period after, and the boost never
// reaching a file: not at a pause, a quit or a map change during it.
#include "BoostFixture.h"
#include "game/boosts/IncomeOffer.h"
#include "game/fleet/LevelManager.h"
#include "game/fleet/UpgradeRules.h"

namespace {

using Phase = game::IncomeOffer::Phase;

// Follows the income offer from its announcement through a claim to its return, and checks that
// the doubled income stays out of the save files. The tests compare three views: the offer's phase
// and timer, the live level values, and the level record read back from disk. Income is the base
// factor that is saved, while BoostedIncome adds the running boost on top. The boost lasts 30 s
// and the offer comes back 60 s after the claim, so the waits in the tests are placed around those
// two moments.
class IncomeBoostTest : public test::BoostFixture {
 protected:
  static const game::IncomeOffer& Offer() { return Boosts().income(); }
  static float IncomeRate() { return game::LevelManager::Instance()->IncomeRate; }
  void Announce() {
    // The flag is set before the event, so whoever handles the event already finds the offer
    // marked as shown.
    Global().IsIncomeOfferShown = true;  // as the scheduler does
    game::EventManager::OnIncomeOfferShow.Raise();
    session->Frames(1);
  }
};

TEST_F(IncomeBoostTest, TheOfferBlinksAndAClaimDoublesTheIncomeForItsDuration) {
  LaunchBoosts();
  EXPECT_EQ(engine::UiRegistry::FindButton("boost_income"), nullptr) << "not announced yet";
  Announce();
  ASSERT_EQ(Offer().phase(), Phase::Visible);
  Announce();  // a second announcement in the same scene
  EXPECT_NEAR(Offer().secondsLeft(), 30.f - 1.f / 60.f, 0.02f) << "does not restart the cycle";

  // Ten of the offer's 30 visible seconds pass, so the claim falls in the middle of the cycle.
  Advance(10.0);
  const float base = IncomeRate();
  ASSERT_TRUE(ClaimWithVideo("boost_income"));
  EXPECT_EQ(Offer().phase(), Phase::Boosting);
  EXPECT_EQ(engine::UiRegistry::FindButton("boost_income"), nullptr) << "hidden at once";
  EXPECT_EQ(Shown("income_boost_time"), "00:30") << "the HUD's countdown";
  Advance(1.5);
  EXPECT_FLOAT_EQ(IncomeRate(), 2.f * base);
  // Income itself is not doubled; the factor of two shows up in BoostedIncome alone.
  EXPECT_FLOAT_EQ(Level().BoostedIncome(), 2.f * Level().Income);

  // Counted from the claim this is 31.5 s, just past the boost. The next two waits reach 58.5 s,
  // still hidden, and 60.1 s, visible again.
  Advance(30.0);
  EXPECT_EQ(Offer().phase(), Phase::Hidden);
  EXPECT_FLOAT_EQ(IncomeRate(), base) << "back after the boost";
  EXPECT_FLOAT_EQ(Level().IncomeBoost, 0.f);
  Advance(27.0);
  EXPECT_EQ(engine::UiRegistry::FindButton("boost_income"), nullptr);
  Advance(1.6);
  EXPECT_EQ(Offer().phase(), Phase::Visible) << "shown again 60 s after the claim";
  EXPECT_NE(engine::UiRegistry::FindButton("boost_income"), nullptr);
}

TEST_F(IncomeBoostTest, AnUpgradeBoughtDuringTheBoostOutlivesIt) {
  LaunchBoosts({.globalRecord = R"({"CurrentMoney":1000})"});
  Announce();
  ASSERT_TRUE(ClaimWithVideo("boost_income"));
  const float before = Level().Income;
  // Perform gives a false result when the action went through, so ASSERT_FALSE here means that the
  // purchase succeeded.
  ASSERT_FALSE(game::UpgradeRules::Perform(game::HudAction::Income));
  const float upgraded = Level().Income;
  EXPECT_GT(upgraded, before);
  EXPECT_FLOAT_EQ(SavedLevel()["Income"].get<float>(), upgraded) << "the purchase saves the base factor";
  Advance(31.0);
  // The end of the boost must not put back the income from before the claim, or the purchase would
  // be lost with it.
  EXPECT_FLOAT_EQ(Level().BoostedIncome(), upgraded);
}

TEST_F(IncomeBoostTest, FilesWrittenDuringTheBoostHoldTheBaseIncome) {
  LaunchBoosts({.globalRecord = R"({"IsIncomeOfferShown":true})"});
  ASSERT_EQ(Offer().phase(), Phase::Visible) << "a saved offer is back at the first frame";
  ASSERT_TRUE(ClaimWithVideo("boost_income"));
  ASSERT_FLOAT_EQ(Level().BoostedIncome(), 2.f);

  session->Pause();
  EXPECT_FLOAT_EQ(SavedLevel()["Income"].get<float>(), 1.f) << "a pause saves the base";
  session->Resume();
  // The boost still has about 20 of its 30 seconds left at this save and at the quit, so both are
  // written while the income is doubled.
  Advance(10.5);  // the periodic save
  EXPECT_FLOAT_EQ(SavedLevel()["Income"].get<float>(), 1.f);
  Quit();
  EXPECT_FLOAT_EQ(SavedLevel()["Income"].get<float>(), 1.f) << "and so does a quit";

  RelaunchBoosts();
  EXPECT_FLOAT_EQ(Level().BoostedIncome(), 1.f) << "the boost ended with its run";
  EXPECT_EQ(Offer().phase(), Phase::Visible);
}

TEST_F(IncomeBoostTest, TheNextMapBoughtDuringTheBoostStoresTheBaseRate) {
  LaunchBoosts({.globalRecord = R"({"CurrentMoney":9000000,"IsIncomeOfferShown":true})"});
  // The default rate is read after this wait, and the assertion below makes sure it is above zero;
  // with a base of 0 the doubling check would pass without proving anything.
  Advance(1.5);
  const float base = game::LevelManager::Instance()->DefaultIncomeRate;
  ASSERT_GT(base, 0.f);
  ASSERT_TRUE(ClaimWithVideo("boost_income"));
  Advance(1.5);
  ASSERT_FLOAT_EQ(IncomeRate(), 2.f * base);

  ASSERT_FALSE(game::UpgradeRules::Perform(game::HudAction::NextMap));
  // The map change takes a few frames, and CurrentLevel confirms it before the records are read.
  session->Frames(3);
  ASSERT_EQ(Global().CurrentLevel, 2);
  EXPECT_FLOAT_EQ(SavedLevel()["IncomeRate"].get<float>(), base) << "the old map pays its base rate from now on";
  EXPECT_FLOAT_EQ(SavedLevel()["Income"].get<float>(), 1.f);
  EXPECT_FLOAT_EQ(Level().IncomeBoost, 0.f) << "the boost stayed behind with its map";
}

}  // namespace
