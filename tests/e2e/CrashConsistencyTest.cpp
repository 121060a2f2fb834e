// The game killed at random moments while the autoplay bot plays and buys at full speed:
// after each kill a restart finds saves that agree (money spent for exactly the upgrades
// and maps present, stored prices that follow from them, the turrets saved = LaserCount plus
// the bonus-turret skills taken). CRASH_RUNS sets the number of kills and draws the kill
// moments anew (scripts/crash-consistency.sh runs a long chain).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/SaveAudit.h"
#include "support/TempFolder.h"
#include "ProcessRun.h"

namespace {

pid_t Spawn(const std::vector<std::string>& args) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(null, 2);
    std::vector<char*> argv{const_cast<char*>(TI_BINARY)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(TI_BINARY, argv.data());
    ::_exit(127);
  }
  return pid;
}

// Restarts the game on the folder and audits what it loaded; empty when the saves agree.
std::string AuditAfterRestart(const test::TempFolder& folder) {
  const std::string script = (folder.Path().parent_path() / (folder.Path().filename().string() + ".audit")).string();
  test::TempFolder::WriteText(script, "frames 3\nstate\nrecord global\nrecord level\nquit\n");
  const auto run = test::RunGame("--headless --data-dir '" + folder.Path().string() + "' --script -", script);
  std::filesystem::remove(script);
  std::vector<nlohmann::json> answers = test::AnswerLines(run.out);
  if (answers.size() < 4 || !answers[1].contains("state")) return "the restart failed: " + run.out.substr(0, 200);
  return test::SaveAudit::Check(answers[1]["state"], answers[2]["record"], answers[3]["record"], folder.Path());
}

// Enough money for the bot to buy maps as well as upgrades within the first kills.
void WriteRichStart(test::TempFolder& folder) {
  folder.Write("Global Persist Data", R"({"CurrentMoney":500000000.0,"TotalEarnMoney":500000000.0})");
}

// Buys the next two maps, then takes the bonus-turret skill on map 3 (the second card of the
// first panel) and quits: the map then holds one turret more than LaserCount counts. Returns
// the turret levels in play before the quit.
nlohmann::json TakeBonusTurretSkillOnMap3(const test::TempFolder& folder) {
  const std::string script = folder.Path().string() + ".skill";
  test::TempFolder::WriteText(script,
                              "advance 1\npress next_map\nadvance 1\npress next_map\nadvance 1\n"
                              "debug skill-counter 100000\ntap-brick\nadvance 1.5\n"
                              "state\npress skill_card_1\npress skill_no_thanks\nadvance 2\nstate\nquit\n");
  const auto run = test::RunGame("--headless --data-dir '" + folder.Path().string() + "' --script -", script);
  std::filesystem::remove(script);
  const std::vector<nlohmann::json> a = test::AnswerLines(run.out);
  if (a.size() < 14) {
    ADD_FAILURE() << "the skill script stopped early: " << run.out.substr(0, 300);
    return nlohmann::json::array();
  }
  EXPECT_EQ(a[8]["state"]["map"], 3);
  EXPECT_EQ(a[8]["state"]["skills"]["cards"][1]["name"], "BONUS TURRET");
  EXPECT_EQ(a[9]["ok"], true) << a[9];
  return a[12]["state"]["turrets"];
}

// The bonus-turret skill adds a turret that LaserCount leaves out (the Add Turret cap and the
// skill panel read LaserCount as bought, offered and merged turrets): a restart keeps the
// turret and the count, and the audit accepts the one turret more.
TEST(CrashConsistencyTest, ABonusTurretSkillIsKeptOutsideLaserCount) {
  test::TempFolder folder;
  WriteRichStart(folder);
  EXPECT_EQ(TakeBonusTurretSkillOnMap3(folder), nlohmann::json({1, 1}));

  const std::string script = folder.Path().string() + ".check";
  test::TempFolder::WriteText(script, "frames 3\nstate\nrecord level\nquit\n");
  const auto run = test::RunGame("--headless --data-dir '" + folder.Path().string() + "' --script -", script);
  std::filesystem::remove(script);
  const std::vector<nlohmann::json> a = test::AnswerLines(run.out);
  ASSERT_GE(a.size(), 3u) << run.out.substr(0, 300);
  EXPECT_EQ(a[1]["state"]["turrets"], nlohmann::json({1, 1}));
  EXPECT_EQ(a[2]["record"]["LaserCount"], 1.0);
  EXPECT_EQ(AuditAfterRestart(folder), "");
}

// The chain starts on map 3 with a bonus-turret skill taken, so every kill meets a map whose
// turrets exceed LaserCount while the bot keeps buying and merging there.
TEST(CrashConsistencyTest, SavesAgreeAfterEveryKillDuringAutoplay) {
  const char* runsText = std::getenv("CRASH_RUNS");
  const int runs = runsText ? std::atoi(runsText) : 16;
  std::mt19937 random(runsText ? std::random_device{}() : 15u);
  test::TempFolder folder;
  WriteRichStart(folder);
  TakeBonusTurretSkillOnMap3(folder);
  int disagreements = 0, maxMap = 1;
  for (int run = 0; run < runs; ++run) {
    const pid_t game = Spawn({"--headless", "--autoplay", "--seconds", "1000000", "--seed", std::to_string(run),
                              "--data-dir", folder.Path().string()});
    std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(100, 1500)(random)));
    ::kill(game, SIGKILL);
    ::waitpid(game, nullptr, 0);
    const std::string why = AuditAfterRestart(folder);
    if (!why.empty()) {
      ++disagreements;
      ADD_FAILURE() << "after kill " << run + 1 << ": " << why;
    }
    std::ifstream in(folder / "Global Persist Data");
    maxMap = std::max(maxMap, nlohmann::json::parse(in, nullptr, false).value("MaxReachedLevel", 1));
  }
  std::cout << "crash consistency: " << runs << " kills, " << disagreements << " inconsistencies, reached map "
            << maxMap << "\n";
}

}  // namespace
