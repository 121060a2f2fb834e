// The saved records: initial values, partial files, map switching, and damaged files.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/AppContext.h"
#include "engine/platform/Log.h"
#include "engine/platform/RecordWriter.h"
#include "game/core/GlobalPersistData.h"
#include "game/core/LevelPersistData.h"
#include "support/TempFolder.h"

namespace {

using game::GlobalPersistData;
using game::LevelPersistData;

class PersistTest : public ::testing::Test {
 protected:
  // The folder must be declared before the context, which takes its path. Members are built in
  // order and destroyed in reverse, so the context is also gone before its folder.
  test::TempFolder folder;
  app::AppContext context{{folder.Path()}};  // a fresh app: no record read yet
};

TEST_F(PersistTest, FirstRunHasTheInitialValuesAndAFreshGlobalFileIsExact) {
  GlobalPersistData& global = GlobalPersistData::Instance();
  LevelPersistData& level = LevelPersistData::Instance();
  EXPECT_EQ(global.CurrentLevel, 1);
  EXPECT_EQ(global.CurrentPlayerRank, 199);
  EXPECT_EQ(global.LastLevelIndex, 2);
  EXPECT_EQ(level.MaxLaserCountLevel, 6);
  EXPECT_EQ(level.Income, 1.f);
  global.Save();
  // The whole text is compared, which fixes the order of the keys and the form of the numbers:
  // float fields keep a decimal, as in 0.0, while integer fields have none.
  EXPECT_EQ(folder.Read("Global Persist Data"),
            R"({"CurrentPlayerRank":199,"CurrentLevel":1,"MaxReachedLevel":1,"CurrentMoney":0.0,"TotalEarnMoney":0.0,)"
            R"("TotalSpendMoney":0.0,"TotalPlayTime":0.0,"RankDownCounter":0,"WatchingPlayerRank":0,"LastLevelIndex":2,)"
            R"("IsTutoShown":false,"StoreReviewDone":false,"TotalLeaderBoardClickCount":0,"IsSpecialTurretInCoolDown":false,)"
            R"("IsAutoClickPopUpShown":false,"IsIncomeOfferShown":false,"IsSpecialTurretOfferShown":false,)"
            R"("SpecialTurretMoney":0.0,"TotalRewardedCount":0,"TotalInterCount":0,"TotalSpendTime":0})");
}

TEST_F(PersistTest, ALevelFileWithMissingKeysKeepsTheInitialValuesForThem) {
  // Two known keys, one unknown key that has to be ignored, and the remaining fields absent.
  folder.Write("1", R"({"RouteCount":3.0,"Income":2.5,"Unknown":7})");
  LevelPersistData& level = LevelPersistData::Instance();
  EXPECT_EQ(level.RouteCount, 3.f);
  EXPECT_EQ(level.Income, 2.5f);
  EXPECT_EQ(level.MaxRouteLevel, 10);
  EXPECT_EQ(level.LaserCount, 1.f);
}

TEST_F(PersistTest, LoadNextLevelFollowsTheMapNumberAndLoadsThatMap) {
  folder.Write("Global Persist Data", R"({"CurrentLevel":2,"MaxReachedLevel":3})");
  folder.Write("3", R"({"RouteCount":4.0})");
  // This loads the record of map 2, which has no file, so the 4 seen later can only come from
  // loading map 3.
  LevelPersistData::Instance();
  LevelPersistData::LoadNextLevel();
  EXPECT_EQ(GlobalPersistData::Instance().CurrentLevel, 3);
  EXPECT_EQ(LevelPersistData::Instance().RouteCount, 4.f);
  const std::string& path = LevelPersistData::persistFileLocation();
  // The slash is part of the comparison, so a file such as "13" would not pass for map 3.
  EXPECT_EQ(path.substr(path.size() - 2), "/3");
}

TEST_F(PersistTest, ClearInGameResetsTheLiveRecordAndLeavesTheFileUntilTheNextSave) {
  folder.Write("1", R"({"RouteCount":5.0})");
  EXPECT_EQ(LevelPersistData::Instance().RouteCount, 5.f);
  LevelPersistData::ClearInGame();
  // 0 is this field's initial value. The file keeps its 5 because clearing does not save.
  EXPECT_EQ(LevelPersistData::Instance().RouteCount, 0.f);
  EXPECT_EQ(folder.Read("1"), R"({"RouteCount":5.0})");
}

TEST_F(PersistTest, ARecordSavedAfterTheMapChangedGoesToThePathOfItsLastAccess) {
  // Instance() sets the path from the current map number, and Save() writes to the path set last.
  // The reference is kept because calling Instance() again after the map change would move the
  // path to map 2.
  LevelPersistData& leaving = LevelPersistData::Instance();  // path of map 1
  leaving.IncomeRate = 12.5f;
  GlobalPersistData::Instance().CurrentLevel = 2;
  leaving.Save();
  EXPECT_NE(folder.Read("1").find("\"IncomeRate\":12.5"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder / "2"));
}

TEST_F(PersistTest, ATruncatedGlobalFileIsKeptAsideAndTheBackupIsUsed) {
  GlobalPersistData::Instance().CurrentMoney = 100;
  GlobalPersistData::Instance().Save();
  GlobalPersistData::Instance().CurrentMoney = 250;
  // Each save turns the previous file into the backup, so the file now holds 250 and the backup
  // 100.
  GlobalPersistData::Instance().Save();  // the 100 file is now the backup
  folder.Write("Global Persist Data", R"({"CurrentPlayerRank":199,"CurrentLev)");
  // Drops the live record, so that the next Instance() has to read the file.
  GlobalPersistData::ResetInstance();
  engine::LogCapture log;
  // 100 and not 250: falling back costs the progress since the save before last, not the whole
  // game.
  EXPECT_EQ(GlobalPersistData::Instance().CurrentMoney, 100.f);
  EXPECT_EQ(folder.CountStartingWith("Global Persist Data.unreadable"), 1);
  EXPECT_GE(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(PersistTest, AHandEditedMapNumberIsMendedWithoutLosingProgress) {
  // Map numbers start at 1, so 0 and -3 are both raised to 1. The other fields are kept, which is
  // why the money is still 42.
  folder.Write("Global Persist Data", R"({"CurrentLevel":0,"MaxReachedLevel":-3,"CurrentMoney":42.0})");
  engine::LogCapture log;
  GlobalPersistData& global = GlobalPersistData::Instance();
  EXPECT_EQ(global.CurrentLevel, 1);
  EXPECT_EQ(global.MaxReachedLevel, 1);
  EXPECT_EQ(global.CurrentMoney, 42.f);
  EXPECT_TRUE(log.Contains("CurrentLevel"));

  // The highest map reached can't be below the current one, so 2 is raised to 5.
  folder.Write("Global Persist Data", R"({"CurrentLevel":5,"MaxReachedLevel":2})");
  GlobalPersistData::ResetInstance();
  EXPECT_EQ(GlobalPersistData::Instance().MaxReachedLevel, 5);
}

TEST_F(PersistTest, AnInfiniteMoneySumNeverReachesTheFile) {
  // The two bad values are mended differently: infinity becomes the largest float and NaN becomes
  // 0.
  GlobalPersistData::Instance().CurrentMoney = std::numeric_limits<float>::infinity();
  GlobalPersistData::Instance().TotalEarnMoney = std::nanf("");
  engine::LogCapture log;
  GlobalPersistData::Instance().Save();
  const std::string text = folder.Read("Global Persist Data");
  // JSON has no word for infinity, so writing one would make the whole record unreadable at the
  // next start.
  EXPECT_EQ(text.find("inf"), std::string::npos);
  EXPECT_NE(text.find("\"TotalEarnMoney\":0.0"), std::string::npos);
  GlobalPersistData::ResetInstance();
  EXPECT_EQ(GlobalPersistData::Instance().CurrentMoney, std::numeric_limits<float>::max());
  EXPECT_TRUE(log.Contains("CurrentMoney"));
}

}  // namespace
