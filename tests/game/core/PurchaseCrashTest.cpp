// A purchase killed at each file-system call it makes, one kill per run: after a restart
// the saves agree (the money is spent exactly when the upgrade or map is there, the stored
// prices follow, and the turrets saved are the turrets counted).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <iostream>

#include "app/StateReport.h"
#include "engine/platform/FileCalls.h"
#include "engine/platform/PreferenceForms.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/RecordWriter.h"
#include "game/core/GlobalPersistData.h"
#include "game/core/LevelPersistData.h"
#include "game/fleet/UpgradeRules.h"
#include "support/GameFixture.h"
#include "support/SaveAudit.h"

namespace {

using game::HudAction;

class PurchaseCrashTest : public test::GameFixture {
 protected:
  // The folder as it was before the purchase, put back before each run.
  void Snapshot() {
    std::filesystem::remove_all(_snapshot.Path());
    std::filesystem::copy(folder.Path(), _snapshot.Path(), std::filesystem::copy_options::recursive);
  }
  void Restore() {
    std::filesystem::remove_all(folder.Path());
    std::filesystem::copy(_snapshot.Path(), folder.Path(), std::filesystem::copy_options::recursive);
  }
  std::string Audit() {
    Launch();
    const nlohmann::json state = nlohmann::json::parse(app::StateReport::Build(*session).dump());
    const nlohmann::json global = nlohmann::json::parse(engine::RecordWriter::ToJson(game::GlobalPersistData::Instance()));
    const nlohmann::json level = nlohmann::json::parse(engine::RecordWriter::ToJson(game::LevelPersistData::Instance()));
    Quit();
    return test::SaveAudit::Check(state, global, level, folder.Path());
  }

  test::TempFolder _snapshot;
};

TEST_F(PurchaseCrashTest, KillAtEveryFileCallOfAPurchaseLeavesSavesThatAgree) {
  struct Case {
    const char* name;
    HudAction action;
    const char* global;
    std::vector<int> turrets;
    const char* level;
  };
  const Case cases[] = {
      {"add turret", HudAction::AddTurret, R"({"CurrentMoney":1000.0})", {1}, R"({"LaserCount":1.0})"},
      {"merge", HudAction::Merge, R"({"CurrentMoney":1000.0})", {1, 1, 1},
       R"({"LaserCount":3.0,"RouteLevel":2,"RouteCount":1.0})"},
      {"next map", HudAction::NextMap, R"({"CurrentMoney":9000000.0})", {1}, R"({"LaserCount":1.0})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(folder.Path());
    std::filesystem::create_directories(folder.Path());
    folder.Write("Global Persist Data", c.global);
    folder.Write("1", c.level);
    Start();
    engine::PreferenceForms::SetIntArray("LevelList1", c.turrets);
    // The route bought before is paid for in the totals, so the audit's sums hold.
    if (std::string(c.level).find("RouteLevel") != std::string::npos) {
      game::GlobalPersistData::Instance().TotalSpendMoney = 2500;
      engine::Preferences::SetFloat("Add_Route_StartCost1", 2500 + 7500);
    }
    session->Frames(kFramesToMap);
    Quit();
    ASSERT_EQ(Audit(), "");
    Snapshot();

    int kills = 0;
    for (int killAt = 1;; ++killAt) {
      SCOPED_TRACE(killAt);
      Restore();
      const pid_t child = ::fork();
      if (child == 0) {
        Launch();
        int calls = 0;
        // Reads change nothing on disk: a kill there is the kill after the last change.
        engine::ScopedFileHook hook([&](engine::FileCalls::Op op, const char*) {
          using Op = engine::FileCalls::Op;
          if (op != Op::Stat && op != Op::Read && op != Op::Close && ++calls == killAt) ::raise(SIGKILL);
          return 0;
        });
        const bool bought = !game::UpgradeRules::Perform(c.action);
        ::_exit(bought ? 3 : 4);
      }
      int status = 0;
      ::waitpid(child, &status, 0);
      ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 4) << "the purchase was refused";
      EXPECT_EQ(Audit(), "");
      if (WIFEXITED(status)) break;  // the purchase ran to its end: every call has had its kill
      ++kills;
    }
    EXPECT_GT(kills, 5);
    std::cout << c.name << ": " << kills << " kills\n";
  }
}

}  // namespace
