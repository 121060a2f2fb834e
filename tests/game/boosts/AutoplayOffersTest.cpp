// The balancing bot's offer setting: with "never" it declines the pop-ups so play goes on,
// with "free" it watches their videos to the end and takes the offer.
#include "BoostFixture.h"
#include "app/AutoplayBot.h"
#include "game/boosts/GodController.h"

namespace {

struct BotCase {
  const char* setting;
  bool takesAutoClick;
};

class AutoplayOffersTest : public test::BoostFixture, public ::testing::WithParamInterface<BotCase> {};

TEST_P(AutoplayOffersTest, ThePopUpIsTakenOrDeclinedAndPlayGoesOn) {
  LaunchBoosts();
  game::EventManager::OnAutoClickOfferShow.Raise();
  session->Frames(1);
  ASSERT_TRUE(PopUps().autoClickOpen());
  app::AutoplayBot bot(app::AutoplayBot::ParseOffers(GetParam().setting));
  bool autoClicked = false;
  for (int frame = 0; frame < 8 * 60 && !autoClicked; ++frame) {
    bot.BeforeFrame(*session);
    session->Frames(1);
    autoClicked = game::GodController::Instance()->isAutoClicking();
  }
  EXPECT_FALSE(PopUps().autoClickOpen());
  EXPECT_FLOAT_EQ(TimeScale(), 1.f);
  EXPECT_EQ(autoClicked, GetParam().takesAutoClick);
}

INSTANTIATE_TEST_SUITE_P(Settings, AutoplayOffersTest,
                         ::testing::Values(BotCase{"never", false}, BotCase{"free", true}, BotCase{"always", true}),
                         [](const auto& info) { return std::string(info.param.setting); });

}  // namespace
