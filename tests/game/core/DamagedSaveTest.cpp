// Saves damaged or hand-edited beyond what play can produce: the game starts, plays and saves
// without undefined arithmetic (the sanitizer build proves it), and never buries a save it
// could not read.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>

#include "engine/platform/SaveGuard.h"
#include "game/fleet/EconomyFixture.h"
#include "game/fleet/UpgradeRules.h"
#include "support/FileFaults.h"

namespace {

using game::HudAction;
using game::UpgradeRules;

class DamagedSaveTest : public test::EconomyFixture {
 protected:
  void TearDown() override {
    // SaveGuard is reached through static calls and not through the fixture, so what one test
    // leaves in it has to be reset for the next.
    EconomyFixture::TearDown();
    engine::SaveGuard::Reset();
  }
  // Plays a stretch with every upgrade tried, crossing two periodic saves.
  void PlayAndBuy() {
    for (int round = 0; round < 25; ++round) {
      // The result of each purchase is ignored: with damaged money or prices a refusal is as good
      // as a sale, as long as nothing breaks.
      for (HudAction action : {HudAction::AddTurret, HudAction::AddRoute, HudAction::Merge, HudAction::Income})
        UpgradeRules::Perform(action);
      session->Advance(1.0);
    }
  }
};

TEST_F(DamagedSaveTest, ExtremeRecordValuesPlayAndSaveSafely) {
  // The first two are the limits of a 32-bit int. 1e300 fits a double but not a float, whose
  // largest value is about 3.4e38, so integer and float fields both meet values they cannot hold.
  const char* const kExtremes[] = {"2147483647", "-2147483648", "1e300", "-1e300"};
  for (const char* v : kExtremes) {
    SCOPED_TRACE(v);
    // Both records are built as JSON text with the same extreme under each key. A size above 1
    // means a field already follows the brace, so a comma is due.
    std::string global = "{", level = "{";
    for (const char* key : {"CurrentPlayerRank", "RankDownCounter", "WatchingPlayerRank", "LastLevelIndex",
                            "TotalLeaderBoardClickCount", "TotalRewardedCount", "TotalInterCount", "TotalSpendTime",
                            "CurrentMoney", "TotalEarnMoney", "TotalSpendMoney", "TotalPlayTime", "SpecialTurretMoney"})
      global += std::string(global.size() > 1 ? "," : "") + "\"" + key + "\":" + v;
    for (const char* key : {"IncomeRate", "CurrentTowerColorIndex", "MaxReachedTurretLevel", "LastTurretIndexBonusTurret",
                            "LaserCount", "LaserCountLevel", "MaxLaserCountLevel", "RouteCount", "RouteLevel",
                            "MaxRouteLevel", "MergeCount", "MergeLevel", "Income", "IncomeLevel", "MaxIncomeLevel"})
      level += std::string(level.size() > 1 ? "," : "") + "\"" + key + "\":" + v;
    folder.Write("Global Persist Data", global + "}");
    folder.Write("1", level + "}");
    engine::LogCapture log;  // the clamps warn
    Launch();
    PlayAndBuy();
    Quit();
    EXPECT_TRUE(folder.Read("Global Persist Data").find("\"TotalSpendTime\":") != std::string::npos);
    // The folder is emptied so that the next value does not start from this round's records or
    // backups.
    std::filesystem::remove_all(folder.Path());
    std::filesystem::create_directories(folder.Path());
  }
}

TEST_F(DamagedSaveTest, HugeMapNumbersAreClampedToTheLastMapAtOnce) {
  for (const char* v : {"1000000", "2147483647"}) {
    SCOPED_TRACE(v);
    folder.Write("Global Persist Data",
                 std::string("{\"CurrentLevel\":") + v + ",\"MaxReachedLevel\":" + v + "}");
    engine::LogCapture log;
    const auto start = std::chrono::steady_clock::now();
    Launch();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));  // not hours
    EXPECT_EQ(Global().CurrentLevel, game::GlobalPersistData::kLastMap);
    EXPECT_EQ(Global().MaxReachedLevel, game::GlobalPersistData::kLastMap);
    EXPECT_TRUE(log.Contains("beyond the last map"));
    // Start prices grow by a factor of 5 per map with the built-in values, so an unclamped map
    // number in the millions would push them to infinity.
    for (float price : {Remote().LaserUpgradeCost, Remote().RouteUpgradeCost, Remote().MergeUpgradeCost,
                        Remote().IncomeUpgradeCost, Remote().NextMapCost})
      EXPECT_TRUE(std::isfinite(price) && price > 0) << price;
    Quit();
  }
}

TEST_F(DamagedSaveTest, RecordWithNoFieldFallsBackToItsBackup) {
  folder.Write("Global Persist Data", R"({"CurrentLevel":1,"CurrentMoney":500.0})");
  Launch();
  Quit();  // the good save becomes the backup
  // Both texts are valid JSON but hold no field of the record. Missing keys normally take their
  // initial values, so accepting such a file would quietly reset the player's progress.
  for (const char* junk : {"{}", R"({"Foo":1,"Bar":[1]})"}) {
    SCOPED_TRACE(junk);
    folder.Write("Global Persist Data", junk);
    engine::LogCapture log;
    Launch();
    EXPECT_NEAR(Money(), 500.f, 5.f);  // the backup, plus the first income step
    EXPECT_TRUE(log.Contains("using the backup"));
    Quit();
    // The rejected record was set aside under this name. Removing it lets the next round start
    // with the same files.
    std::filesystem::remove(folder / "Global Persist Data.unreadable-1");
  }
}

TEST_F(DamagedSaveTest, UnreadableSaveIsLeftExactlyAsItWas) {
  folder.Write("Global Persist Data", R"({"CurrentLevel":1,"CurrentMoney":500.0})");
  Launch();
  Advance(1);
  Quit();
  // The files are read before the faulty run, so that they can be compared byte for byte after it.
  const std::string global = folder.Read("Global Persist Data"), level = folder.Read("1");
  const std::string backup = folder.Read("Global Persist Data.bak");
  {
    // Left root-owned by a run under sudo: every open of the global record is refused.
    test::FileFaults faults({{engine::FileCalls::Op::Open, "/Global Persist Data", EACCES}});
    engine::LogCapture log;
    Launch();
    // The run goes through each occasion for saving: the periodic saves during play, then the
    // pause, then the quit.
    PlayAndBuy();
    session->Pause();
    session->Resume();
    Quit();
    EXPECT_TRUE(log.Contains("cannot read"));
    EXPECT_TRUE(log.Contains("Permission denied"));
    EXPECT_TRUE(log.Contains("nothing is saved in this run"));
  }
  // The faults ended with the block above, so these reads reach the real files again.
  EXPECT_EQ(folder.Read("Global Persist Data"), global);
  EXPECT_EQ(folder.Read("Global Persist Data.bak"), backup);
  // The level record could be opened, yet it stays unwritten too. Saving one record without the
  // other would leave the two in disagreement.
  EXPECT_EQ(folder.Read("1"), level);
  // Setting a file aside is for damaged content. A file that could not be opened may be perfectly
  // good, so it keeps its name.
  EXPECT_EQ(folder.CountStartingWith("Global Persist Data.unreadable"), 0);
}

}  // namespace
