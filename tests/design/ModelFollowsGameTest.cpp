// The economy model against the full game: thirty minutes of autoplay headless (seed 1, greedy
// bot, no offers) and the model over the same game time must agree on the money earned, on the
// purchases and their times, and the full game's measured rates must still be the model's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/ModelCalibration.h"
#include "design/EconomyConfig.h"
#include "design/EconomyModel.h"
#include "engine/platform/PlatformProfile.h"
#include "game/publisher/RemoteConfig.h"
#include "support/TempFolder.h"

namespace {
// Reached with the built-in rates; see the README. The model leaves out the skills the bot
// picks (five panels in these thirty minutes: short income multipliers, a bonus turret, a
// turret level-up), so the full game earns a few percent more and, from the first skill on,
// sometimes buys a merge and a turret the other way round.
constexpr double kEarnedTolerance = 0.06;  // of the full game's total earned (reached: 2.4 %)
constexpr size_t kExactPurchases = 8;      // before the first skill: the same order, and times
constexpr double kTimeShare = 0.16;        // within this share: the bot's tapping leaves gaps late
                                           // in the run that the model spreads over all of it
constexpr int kCountTolerance = 4;         // purchases of each kind over the whole run

int Count(const std::vector<design::ModelPurchase>& purchases, game::HudAction action) {
  int n = 0;
  for (const auto& p : purchases) n += p.action == action;
  return n;
}

TEST(ModelFollowsGameTest, ThirtyMinutesOfAutoplayAgreeOnMoneyAndPurchases) {
  game::RemoteConfig::GetInstance().Clear();
  engine::PlatformProfile::Set(engine::PlatformKind::Desktop);
  const design::EconomyConfig config = design::EconomyConfig::Read();  // a fresh install's prices

  const test::TempFolder folder;
  app::LaunchOptions options;
  options.dataDir = folder.Path().string();
  options.seed = 1;
  options.seconds = 30 * 60;
  options.autoplayOffers = "never";
  const app::FullGameRun full = app::ModelCalibration::Play(options);

  design::EconomyModel model(config);
  model.Run(full.seconds);

  EXPECT_NEAR(model.totalEarned(), full.totalEarned, kEarnedTolerance * full.totalEarned);
  // Whatever is left unspent is a small rest either way: the bot spends as it goes.
  EXPECT_LT(model.money(), 0.05 * model.totalEarned());
  EXPECT_EQ(model.map(), full.map);

  const auto& made = model.purchases();
  ASSERT_GE(full.purchases.size(), kExactPurchases);
  ASSERT_GE(made.size(), kExactPurchases);
  for (size_t i = 0; i < kExactPurchases; ++i) {
    const design::ModelPurchase& want = full.purchases[i];
    EXPECT_STREQ(game::UpgradeRules::Name(made[i].action), game::UpgradeRules::Name(want.action)) << "purchase " << i;
    EXPECT_NEAR(made[i].time, want.time, std::max(1.5, kTimeShare * want.time)) << "purchase " << i;
    EXPECT_FLOAT_EQ(made[i].price, want.price) << "purchase " << i;
  }
  for (game::HudAction action : {game::HudAction::AddTurret, game::HudAction::AddRoute, game::HudAction::Merge,
                                 game::HudAction::Income, game::HudAction::NextMap})
    EXPECT_NEAR(Count(made, action), Count(full.purchases, action), kCountTolerance) << game::UpgradeRules::Name(action);

  // The rates the model carries are those this run measured (else rerun --model --calibrate).
  const design::EconomyRates built;
  EXPECT_EQ(full.rates.firstIncomeFrame, built.firstIncomeFrame);
  EXPECT_EQ(full.rates.incomeStepFrames, built.incomeStepFrames);
  EXPECT_EQ(full.rates.firstTapFrame, built.firstTapFrame);
  EXPECT_NEAR(full.rates.tapsPerSecond, built.tapsPerSecond, 0.05);
  EXPECT_NEAR(full.rates.doubledShare, built.doubledShare, 0.01);
  EXPECT_EQ(full.rates.mergeJoinFrames, built.mergeJoinFrames);
  EXPECT_EQ(full.rates.mergeBusyFrames, built.mergeBusyFrames);
}

}  // namespace
