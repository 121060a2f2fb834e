// The special turret as a player meets it: bought for money, on the route for its lifetime
// while it pays 1.5 x its price, a cool-down with its countdown (kept across a relaunch, frozen
// while a turret taken for a video runs), and the price growing when the cool-down ends.
#include <cmath>
#include <limits>

#include "BoostFixture.h"
#include "engine/platform/Preferences.h"
#include "game/boosts/SpecialTurretOffer.h"
#include "game/boosts/SpecialTurretPrice.h"
#include "game/fleet/LevelManager.h"
#include "game/turrets/LaserController.h"

namespace {

using game::SpecialTurretOffer;
using Phase = game::SpecialTurretOffer::Phase;

// Income 0: the turrets earn nothing, so every coin counted here is the special turret's.
constexpr const char* kNoIncome = R"({"Income":0})";

class SpecialTurretTest : public test::BoostFixture {
 protected:
  // Fetched anew on each call, so it still reads the running offer after RelaunchBoosts has
  // replaced the session.
  static const SpecialTurretOffer& Offer() { return Boosts().specialTurret(); }
  // Counts turrets in the scene and does not ask the offer for its phase, so the tests can tell
  // the state of the offer from what is really on the route.
  static int SpecialTurretsOnRoute() {
    std::vector<game::LaserController*> turrets;
    engine::SceneManager::Get().FindObjectsOfType<game::LaserController>(turrets);
    int n = 0;
    for (auto* t : turrets) n += t->IsSpecialTurret() ? 1 : 0;
    return n;
  }
};

TEST_F(SpecialTurretTest, NeitherButtonShowsBeforeTheOfferOpens) {
  LaunchBoosts();
  Advance(5.0);  // income steps refresh the button every second
  EXPECT_EQ(Offer().phase(), Phase::Absent);
  EXPECT_EQ(engine::UiRegistry::FindButton("boost_special"), nullptr);
  EXPECT_EQ(engine::UiRegistry::FindButton("boost_special_free"), nullptr) << "the advertised twin waits for the offer";
  const float money = Money();
  // The refused call returns true, so the result alone says nothing about a sale. The turret count
  // and the money prove that nothing was bought.
  EXPECT_TRUE(Boosts().UseSpecialTurretBoost(true)) << "a stale press is refused";
  EXPECT_EQ(SpecialTurretsOnRoute(), 0);
  EXPECT_FLOAT_EQ(Money(), money);
}

TEST_F(SpecialTurretTest, AFullCycleBoughtWithMoneyPaysItsTotalThenCoolsDownAndGrows) {
  // The money equals the price to the coin, which makes this the boundary case for being able to
  // pay.
  LaunchBoosts({.globalRecord = R"({"CurrentMoney":200,"SpecialTurretMoney":200})", .levelRecord = kNoIncome});
  game::EventManager::OnSpecialTurretOfferShow.Raise();
  session->Frames(1);
  EXPECT_EQ(Offer().phase(), Phase::Available);
  EXPECT_EQ(Shown("boost_special_price"), "$200");
  EXPECT_TRUE(Pressable("boost_special"));
  EXPECT_EQ(engine::UiRegistry::FindButton("boost_special_free"), nullptr) << "affordable: no video twin";

  ASSERT_TRUE(TapButton("boost_special"));
  // 300 coins over 15 s is 20 a second, or about 0.33 in a frame of 1/60 s, so the balance sits
  // just above zero.
  EXPECT_LT(Money(), 1.f) << "exactly the price in hand (and the first frame of payout)";
  EXPECT_FLOAT_EQ(Global().TotalSpendMoney, 200.f);
  // The saved flag is already set at the purchase, while the phase is still Active. The flag alone
  // does not mean that the countdown is running.
  EXPECT_TRUE(Global().IsSpecialTurretInCoolDown);
  EXPECT_EQ(Offer().phase(), Phase::Active);
  EXPECT_EQ(SpecialTurretsOnRoute(), 1);
  EXPECT_FALSE(Pressable("boost_special"));
  EXPECT_EQ(Shown("boost_special_price"), "00:15");
  EXPECT_TRUE(Boosts().UseSpecialTurretBoost(false)) << "a second purchase while one is on the route is refused";

  Advance(7.5);
  EXPECT_NEAR(Money(), 150.f, 1.f) << "half the lifetime, half the payout";
  // 7.5 + 8.0 = 15.5 s, half a second past the lifetime. The payout must stop at exactly 1.5 x 200
  // = 300, and the cool-down has just begun.
  Advance(8.0);
  EXPECT_FLOAT_EQ(Money(), 300.f) << "1.5 x the price, whatever the frame times";
  EXPECT_EQ(Offer().phase(), Phase::CoolDown);
  // About half a second of the 300 has gone by now and the label still reads 05:00, so it does not
  // round down.
  EXPECT_EQ(Shown("boost_special_price"), "05:00");
  EXPECT_TRUE(RunUntil([] { return SpecialTurretsOnRoute() == 0; }, 1.0)) << "the turret leaves with its lifetime";
  ASSERT_NE(engine::UiRegistry::FindButton("boost_special_free"), nullptr) << "a video still gives one during the cool-down";
  EXPECT_TRUE(Boosts().UseSpecialTurretBoost(false)) << "not for money";

  Advance(300.0);
  EXPECT_EQ(Offer().phase(), Phase::Available);
  EXPECT_FALSE(Global().IsSpecialTurretInCoolDown);
  // At income level 1 the price grows by 2.2: 200 x 2.2 = 440. It changes when the cool-down ends,
  // not at the purchase.
  EXPECT_FLOAT_EQ(Global().SpecialTurretMoney, 440.f);
  EXPECT_EQ(Shown("boost_special_price"), "$440");
  EXPECT_FALSE(Pressable("boost_special")) << "300 in hand cannot pay 440";
  EXPECT_TRUE(Boosts().UseSpecialTurretBoost(false)) << "nor can a stale press or a script";
  EXPECT_FLOAT_EQ(Money(), 300.f);
  EXPECT_NE(engine::UiRegistry::FindButton("boost_special_free"), nullptr);
  EXPECT_FLOAT_EQ(engine::Preferences::GetFloat(SpecialTurretOffer::kCoolDownKey), 300.f) << "the next one is a full period";
}

TEST_F(SpecialTurretTest, ARelaunchMidCoolDownResumesItsCountdown) {
  LaunchBoosts({.globalRecord = R"({"CurrentMoney":500,"SpecialTurretMoney":200,"IsSpecialTurretOfferShown":true})",
                .levelRecord = kNoIncome});
  ASSERT_EQ(Offer().phase(), Phase::Available) << "a saved offer is back at the first frame";
  ASSERT_TRUE(TapButton("boost_special"));
  // The 15 s on the route come first and do not count towards the cool-down. The 180 s after them
  // leave 300 - 180 = 120.
  Advance(15.0 + 180.0);
  ASSERT_NEAR(Offer().coolDownLeft(), 120.f, 0.1f);

  RelaunchBoosts();
  EXPECT_EQ(Offer().phase(), Phase::CoolDown);
  EXPECT_NEAR(Offer().coolDownLeft(), 120.f, 0.1f) << "time with the app closed does not count";
  EXPECT_EQ(Shown("boost_special_price"), "02:00");
  // One second more than the 120 left, so the resumed countdown ends and raises the price just as
  // an unbroken one would.
  Advance(121.0);
  EXPECT_EQ(Offer().phase(), Phase::Available);
  EXPECT_FLOAT_EQ(Global().SpecialTurretMoney, 440.f);
}

TEST_F(SpecialTurretTest, ATurretForAVideoFreezesTheCoolDownAndPaysOnTheCurrentPrice) {
  // Starts in the middle of a cool-down with no money: the record holds the flag and the
  // preference holds the 200 seconds left.
  LaunchBoosts({.globalRecord = R"({"CurrentMoney":0,"SpecialTurretMoney":200,"IsSpecialTurretOfferShown":true,)"
                                R"("IsSpecialTurretInCoolDown":true})",
                .levelRecord = kNoIncome,
                .floatPrefs = {{SpecialTurretOffer::kCoolDownKey, 200.f}}});
  ASSERT_EQ(Offer().phase(), Phase::CoolDown);
  ASSERT_NEAR(Offer().coolDownLeft(), 200.f, 0.1f);

  ASSERT_TRUE(ClaimWithVideo("boost_special_free"));
  EXPECT_EQ(Offer().phase(), Phase::Active);
  EXPECT_FLOAT_EQ(Global().TotalSpendMoney, 0.f) << "free";
  Advance(15.5);
  // The payout follows the current price even though nothing was spent: 1.5 x 200 = 300.
  EXPECT_FLOAT_EQ(Money(), 300.f);
  EXPECT_EQ(Offer().phase(), Phase::CoolDown);
  // Of the 15.5 s, 15 belong to the turret, so only the last 0.5 s comes off the 200.
  EXPECT_NEAR(Offer().coolDownLeft(), 200.f - 0.5f, 0.1f) << "the countdown stood still for the turret";
  EXPECT_FLOAT_EQ(Global().SpecialTurretMoney, 200.f) << "the price rises only when the countdown ends";
}

TEST_F(SpecialTurretTest, NoVideoChangesNothing) {
  LaunchBoosts({.globalRecord = R"({"SpecialTurretMoney":200,"IsSpecialTurretOfferShown":true})", .ads = "unavailable"});
  ASSERT_TRUE(TapButton("boost_special_free"));
  session->Frames(2);
  EXPECT_EQ(Offer().phase(), Phase::Available);
  EXPECT_EQ(SpecialTurretsOnRoute(), 0);
}

// stored is the number of seconds found in the preferences at launch and expected the number left
// afterwards. An expected 0 means the offer is open at once.
struct StoredCoolDown {
  const char* name;
  float stored;
  float expected;
};

class EditedCoolDownTest : public SpecialTurretTest, public ::testing::WithParamInterface<StoredCoolDown> {};

TEST_P(EditedCoolDownTest, AnEditedRemainderIsClampedToAPeriod) {
  LaunchBoosts({.globalRecord = R"({"SpecialTurretMoney":200,"IsSpecialTurretOfferShown":true,"IsSpecialTurretInCoolDown":true})",
                .floatPrefs = {{SpecialTurretOffer::kCoolDownKey, GetParam().stored}}});
  if (GetParam().expected == 0.f) {
    EXPECT_EQ(Offer().phase(), Phase::Available) << "an empty cool-down ends at once";
  } else {
    EXPECT_EQ(Offer().phase(), Phase::CoolDown);
    EXPECT_NEAR(Offer().coolDownLeft(), GetParam().expected, 0.1f);
  }
}

// The remainder is held between 0 and the 300 s period: -50 ends at once, 1e9 is cut to 300 and 42
// stays as it is. NaN compares false with every number, so it needs a case of its own; it counts
// as a full period.
INSTANTIATE_TEST_SUITE_P(
    Stored, EditedCoolDownTest,
    ::testing::Values(StoredCoolDown{"Negative", -50.f, 0.f},
                      StoredCoolDown{"NotANumber", std::numeric_limits<float>::quiet_NaN(), 300.f},
                      StoredCoolDown{"Huge", 1e9f, 300.f}, StoredCoolDown{"InRange", 42.f, 42.f}),
    [](const auto& info) { return std::string(info.param.name); });

struct Growth {
  float price;
  int incomeLevel;
  float next;
};

class PriceGrowthTest : public ::testing::TestWithParam<Growth> {};

// Works on the price rule alone, with no app launched, so the arithmetic can be checked over many
// prices.
TEST_P(PriceGrowthTest, EachCoolDownGrowsThePriceByTheIncomeLevel) {
  EXPECT_FLOAT_EQ(game::SpecialTurretPrice::Next(GetParam().price, GetParam().incomeLevel), GetParam().next);
}

// The factor in these cases is 1 + 1.2 x level: 2.2 at level 1 and 3.4 at level 2, so 200 becomes
// 440 or 680. The result is rounded, as 968 x 2.2 = 2129.6 gives 2130. Growth stops at 1200000,
// where 1000000 would otherwise reach 2200000.
INSTANTIATE_TEST_SUITE_P(Prices, PriceGrowthTest,
                         ::testing::Values(Growth{200, 1, 440}, Growth{440, 1, 968}, Growth{968, 1, 2130},
                                           Growth{200, 2, 680}, Growth{1000000, 1, 1200000},
                                           // scaled past the cap at a map start: never lowered
                                           Growth{3125000, 1, 3125000}));

}  // namespace
