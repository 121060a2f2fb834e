// A map scene's life, played headless through the real build.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PreferenceForms.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalPersistData.h"
#include "support/GameFixture.h"

namespace {

using game::GameManager;
using game::GlobalPersistData;

class GameManagerTest : public test::GameFixture {};

TEST_F(GameManagerTest, FirstLaunchReportsTheMapStartOneSecondLater) {
  Launch();
  // The build index of a map scene is its map number plus 1: map 1 is scene 2, and map 3 is scene
  // 4.
  EXPECT_EQ(session->engine().scenes().GetActiveScene().buildIndex(), 2);
  EXPECT_TRUE(engine::PreferenceForms::GetBool("1_LevelStart"));
  // The checks at 0.9 s and 1.1 s stand on either side of the one second delay, so the exact frame
  // that sends the event does not matter.
  Advance(0.9);
  EXPECT_TRUE(Events("level_started").empty());
  Advance(0.2);
  auto started = Events("level_started");
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0]["level"], 1);
  EXPECT_TRUE(started[0]["params"]["totalEarnings"].is_string());
  EXPECT_EQ(GlobalPersistData::Instance().SpecialTurretMoney, 200.f);  // the special turret's start cost, seeded once
  // A map's record is a file named by the map number alone.
  EXPECT_TRUE(std::filesystem::exists(folder / "1"));
}

TEST_F(GameManagerTest, FirstStartOfMapThreeScalesTheSpecialTurretMoneyOnce) {
  // The stored 2.0 is multiplied by 25 on the first start of map 3, giving 50. Scaling again at
  // the relaunch would give 1250.
  folder.Write("Global Persist Data", R"({"CurrentLevel":3,"MaxReachedLevel":3,"SpecialTurretMoney":2.0})");
  Launch();
  EXPECT_EQ(session->engine().scenes().GetActiveScene().buildIndex(), 4);
  EXPECT_FLOAT_EQ(GlobalPersistData::Instance().SpecialTurretMoney, 50.f);
  Relaunch();
  EXPECT_FLOAT_EQ(GlobalPersistData::Instance().SpecialTurretMoney, 50.f);
}

TEST_F(GameManagerTest, OtherMapsIncomeSumsEveryBoughtMapButTheCurrentOne) {
  folder.Write("Global Persist Data", R"({"CurrentLevel":2,"MaxReachedLevel":4})");
  folder.Write("1", R"({"IncomeRate":1.5})");
  folder.Write("2", R"({"IncomeRate":100.0})");
  folder.Write("3", R"({"IncomeRate":20.0})");
  folder.Write("4", R"({"IncomeRate":300.0})");
  Launch();
  // Maps 1, 3 and 4 add up to 1.5 + 20 + 300 = 321.5. The 100 of map 2 is left out because that
  // map is being played.
  EXPECT_FLOAT_EQ(GameManager::Instance()->OtherLevelsIncomeRate, 321.5f);
}

TEST_F(GameManagerTest, AMissingMapFileIsLeftOutOfTheIncomeWithALogLine) {
  folder.Write("Global Persist Data", R"({"CurrentLevel":1,"MaxReachedLevel":3})");
  folder.Write("3", R"({"IncomeRate":7.0})");
  engine::LogCapture log;
  Launch();
  // Map 1 is the current map and map 2 has no file, so the 7 of map 3 is the whole sum.
  EXPECT_FLOAT_EQ(GameManager::Instance()->OtherLevelsIncomeRate, 7.f);
  EXPECT_TRUE(log.Contains("map 2"));
}

// haptics is the number of light pulses expected after two taps, not one.
struct TapCase {
  const char* platform;
  bool overInterface;
  bool starts;
  int haptics;
};

class FirstTapTest : public GameManagerTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(FirstTapTest, PlayStartsOnTheFirstTapNotOverTheInterface) {
  const TapCase c = GetParam();
  app::LaunchOptions options;
  options.platform = c.platform;
  Launch(options);
  int starts = 0;
  // A channel takes an object and a method pointer, so counting needs a small struct where a
  // lambda would otherwise do.
  struct Counter {
    int* n;
    void Count() { ++*n; }
  } counter{&starts};
  game::EventManager::OnGameStart.Subscribe(&counter, &Counter::Count);
  // The hook decides whether a tap counts as being over the interface, so the outcome does not
  // depend on what lies at the tapped point.
  engine::Input::SetOverUiHook([&](glm::vec2) { return c.overInterface; });
  session->Tap({270, 400});
  // The second tap must not start play again, but on phones it still gives a pulse. That is why a
  // tap on the tower expects 2 pulses with a single start.
  session->Tap({270, 400});
  // The hook holds a reference to the local c, so it has to be removed before this function
  // returns. The counter's subscription below is removed for the same reason.
  engine::Input::SetOverUiHook(nullptr);
  game::EventManager::OnGameStart.Unsubscribe(&counter, &Counter::Count);
  EXPECT_EQ(starts, c.starts ? 1 : 0);
  EXPECT_EQ(GameManager::Instance()->isGameStarted(), c.starts);
  EXPECT_EQ(engine::Haptics::Count(engine::HapticType::Light), c.haptics);
}

INSTANTIATE_TEST_SUITE_P(Platforms, FirstTapTest,
                         ::testing::Values(TapCase{"desktop", false, true, 0}, TapCase{"desktop", true, false, 0},
                                           TapCase{"android", false, true, 2}, TapCase{"android", true, false, 0},
                                           TapCase{"ios", false, true, 2}),
                         [](const ::testing::TestParamInfo<TapCase>& info) {
                           return std::string(info.param.platform) + (info.param.overInterface ? "_OverInterface" : "_OnTower");
                         });

TEST_F(GameManagerTest, PeriodicSavesCountPlayTimeAndLogTheTimeMilestonesOnce) {
  // The auto-click pop-up, once seen, no longer stops play at 200 s.
  folder.Write("Global Persist Data", R"({"IsAutoClickPopUpShown":true})");
  Launch();
  Advance(505);
  // Play time is added at the periodic saves, so after 505 s the total is 500 and the last 5 s are
  // not counted yet.
  EXPECT_EQ(GlobalPersistData::Instance().TotalSpendTime, 500);
  auto appEvents = [] {
    std::vector<std::string> names;
    for (auto& e : game::EventLog::Last(1000))
      if (e["kind"] == "app_event") names.push_back(e["name"]);
    return names;
  };
  EXPECT_EQ(appEvents(), (std::vector<std::string>{"Total Time Spent 5 min"}));
  Advance(1100);
  // 505 + 1100 = 1605 s have now passed, with 1600 counted. The last milestone reached is 25 min,
  // which is 1500 s.
  EXPECT_EQ(appEvents().size(), 5u);
  EXPECT_EQ(appEvents().back(), "Total Time Spent 25 min");
  EXPECT_NE(folder.Read("Global Persist Data").find("\"TotalSpendTime\":1600"), std::string::npos);
}

TEST_F(GameManagerTest, PlayTimeReportsSendLargeMoneyAsText) {
  // The two sums lie on either side of 2147483647, the largest 32-bit int: 3000000000 is sent as
  // text, while 2000000000 still goes out as an integer.
  folder.Write("Global Persist Data", R"({"TotalEarnMoney":3000000000.0,"TotalSpendMoney":2000000000.0})");
  Launch();
  // One second past the two minute mark, so the report for minute 2 has been sent exactly once.
  Advance(121);
  auto playTime = Events("play_time");
  ASSERT_EQ(playTime.size(), 1u);
  EXPECT_EQ(playTime[0]["params"]["minute"], 2.0);
  auto money = Events("play_transaction");
  ASSERT_EQ(money.size(), 1u);
  EXPECT_TRUE(money[0]["params"]["total_earn"].is_string());
  EXPECT_EQ(money[0]["params"]["total_spend"], 2000000000);
  EXPECT_TRUE(money[0]["params"]["current_money"].is_number_integer());
}

TEST_F(GameManagerTest, LegacySaveIsCreditedOnceSavedAtOnceAndDeleted) {
  // The credit is the total ever earned, 500. The old balance of 9 plays no part in it.
  folder.Write("Persist Brevant", R"({"TotalEarnMoney":500.0,"CurrentMoney":9.0})");
  float apologized = 0;
  struct Listener {
    float* amount;
    void Heard(float a) { *amount = a; }
  } listener{&apologized};
  // Start stops short of the map scene, which leaves time to subscribe before the credit is
  // announced. Launch would be too late.
  Start();
  game::EventManager::OnApologized.Subscribe(&listener, &Listener::Heard);
  session->Frames(kFramesToMap);
  game::EventManager::OnApologized.Unsubscribe(&listener, &Listener::Heard);
  EXPECT_EQ(apologized, 500.f);
  // The credit, plus at most the first income step of the map.
  EXPECT_GE(GlobalPersistData::Instance().CurrentMoney, 500.f);
  EXPECT_LT(GlobalPersistData::Instance().CurrentMoney, 510.f);
  EXPECT_FALSE(std::filesystem::exists(folder / "Persist Brevant"));
  EXPECT_TRUE(engine::PreferenceForms::GetBool("IsApologized"));
  // The file holds exactly 500.0 because it was written at the credit, before income was added.
  // The live value may already be higher.
  EXPECT_NE(folder.Read("Global Persist Data").find("\"CurrentMoney\":500.0"), std::string::npos);
}

TEST_F(GameManagerTest, AnEmptyLegacySaveIsDeletedWithoutCredit) {
  folder.Write("Persist Brevant", R"({"TotalEarnMoney":0.0})");
  Launch();
  EXPECT_FALSE(std::filesystem::exists(folder / "Persist Brevant"));
  EXPECT_FALSE(engine::PreferenceForms::GetBool("IsApologized"));
  EXPECT_LT(GlobalPersistData::Instance().CurrentMoney, 10.f);  // income only, no credit
}

TEST_F(GameManagerTest, PausingAndQuittingSaveBothRecords) {
  Launch();
  Advance(2);
  GlobalPersistData::Instance().CurrentMoney = 77;
  session->Pause();
  EXPECT_NE(folder.Read("Global Persist Data").find("\"CurrentMoney\":77.0"), std::string::npos);
  session->Resume();
  // A different amount from the one saved at the pause, so that finding 88 in the file proves the
  // quit wrote it.
  GlobalPersistData::Instance().CurrentMoney = 88;
  Quit();
  EXPECT_NE(folder.Read("Global Persist Data").find("\"CurrentMoney\":88.0"), std::string::npos);
}

}  // namespace
