// A fresh app: whatever one run left in the process-wide services, the next run starts clean,
// as a relaunched phone app would.
#include <gtest/gtest.h>

#include "app/AppContext.h"
#include "app/GameSession.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PlatformProfile.h"
#include "engine/platform/Preferences.h"
#include "game/core/EventManager.h"
#include "game/core/GlobalPersistData.h"
#include "game/publisher/EventLog.h"
#include "game/publisher/RemoteConfig.h"
#include "game/publisher/RewardedAdClient.h"
#include "game/tower/DestructionStats.h"
#include "support/GameFixture.h"
#include "support/TempFolder.h"

namespace {

// Hears a channel and never leaves it: what a leaking listener of one run would look like.
struct Straggler {
  // Stays 0 unless a raise of the event still reaches this object.
  int starts = 0;
  void Heard() { ++starts; }
};

class AppContextTest : public test::GameFixture {};

// The first run is given state that differs from the defaults: saved money, a config key, android,
// failing ads, a haptic, a coin. The assertions before Quit prove that the money, the key and the
// log entry were really there, so finding them gone later means something.
TEST_F(AppContextTest, ASecondRunInheritsNothingFromTheFirst) {
  folder.Write("Global Persist Data", "{\"CurrentMoney\":500}");
  folder.Write("remote_config.json", "{\"SomeKey\":\"7\"}");
  app::LaunchOptions options;
  options.platform = "android";
  options.ads = "fail";
  Launch(options);
  Straggler straggler;
  // Nothing unsubscribes this listener. The object lives until the test ends, so its pointer is
  // still valid when the event is raised at the bottom.
  game::EventManager::OnGameStart.Subscribe(&straggler, &Straggler::Heard);
  engine::Haptics::Play(engine::HapticType::Light);
  game::DestructionStats::CountCoin();
  ASSERT_GE(game::GlobalPersistData::Instance().CurrentMoney, 500.f);
  ASSERT_TRUE(game::RemoteConfig::GetInstance().Has("SomeKey"));
  ASSERT_FALSE(game::EventLog::Last(1).empty());
  Quit();

  // A second, empty folder is needed: on the first one the 500 and SomeKey would be read from disk
  // again. Declared before the context, it is also destroyed after it.
  test::TempFolder other;
  app::AppContext fresh{{other.Path()}};
  EXPECT_EQ(engine::PlatformProfile::Current(), engine::PlatformKind::Desktop);
  EXPECT_EQ(game::RewardedAdClient::Instance().Mode(), game::AdMode::Available);
  EXPECT_FALSE(game::RemoteConfig::GetInstance().Has("SomeKey"));
  EXPECT_EQ(engine::Haptics::Count(engine::HapticType::Light), 0);
  EXPECT_EQ(game::DestructionStats::coinsSpawned(), 0u);
  EXPECT_TRUE(game::EventLog::Last(1).empty());
  EXPECT_EQ(game::GlobalPersistData::Instance().CurrentMoney, 0.f) << "the record is read from the new folder";
  EXPECT_FALSE(engine::Preferences::HasKey("1_LevelStart"));
  // Raised only once the new context exists, since the old listener has to be gone by then.
  game::EventManager::OnGameStart.Raise();
  EXPECT_EQ(straggler.starts, 0) << "the first run's listener was dropped";
}

TEST_F(AppContextTest, TheSessionsServicesAreThoseOfItsLaunchOptions) {
  const test::TempFolder elsewhere;
  // The config file lies outside the data folder, so only the remoteConfig option can lead to it.
  // The fallback of 0 below tells a missing key from the 3 read here.
  elsewhere.Write("tuning.json", "{\"SomeKey\":\"3\"}");
  app::LaunchOptions options;
  options.platform = "ios";
  options.ads = "skip";
  options.remoteConfig = (elsewhere / "tuning.json").string();
  Start(options);
  const app::AppContext& context = session->context();
  EXPECT_EQ(context.dataFolder(), folder.Path());
  EXPECT_EQ(engine::PlatformProfile::Current(), engine::PlatformKind::IOS);
  EXPECT_EQ(context.rewardedAds().Mode(), game::AdMode::Skip);
  EXPECT_EQ(context.remoteConfig().GetInt("SomeKey", 0), 3);
}

TEST_F(AppContextTest, AnUnknownPlatformOrAdModeStartsWithTheDefaultsAndSaysSo) {
  // Has to exist before Launch, which is when the two warnings are logged.
  engine::LogCapture log;
  app::LaunchOptions options;
  options.platform = "toaster";
  options.ads = "sometimes";
  Launch(options);
  EXPECT_EQ(engine::PlatformProfile::Current(), engine::PlatformKind::Desktop);
  EXPECT_EQ(game::RewardedAdClient::Instance().Mode(), game::AdMode::Available);
  EXPECT_TRUE(log.Contains("Unknown platform 'toaster'"));
  EXPECT_TRUE(log.Contains("Unknown ad mode 'sometimes'"));
  session->Frames(30);  // and the game plays
}

}  // namespace
