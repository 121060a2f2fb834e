// The curve, plot and policy flags of the game binary, run as a designer runs them.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/TempFolder.h"
#include "tests/e2e/ProcessRun.h"

namespace {

// 125 seconds pass the marks of minutes 0, 1 and 2. Only the header and the first two rows are
// required, and each row starts with the policy and the minute.
TEST(CurveFlagsTest, AnAutoplayRunWritesItsCurveAndPlot) {
  test::TempFolder folder;
  const std::string csv = (folder / "curve.csv").string(), png = (folder / "curve.png").string();
  auto run = test::RunGame("--headless --autoplay --bot saver --seconds 125 --data-dir '" + (folder / "data").string() +
                           "' --curve '" + csv + "' --plot '" + png + "'");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  const std::vector<std::string> lines = folder.Lines("curve.csv");
  ASSERT_GE(lines.size(), 3u);  // the header and minutes 0 and 1 at least
  EXPECT_EQ(lines[1].rfind("saver,0,1,", 0), 0u) << lines[1];
  EXPECT_EQ(lines[2].rfind("saver,1,", 0), 0u) << lines[2];
  EXPECT_NE(run.out.find(R"("policy":"saver")"), std::string::npos) << run.out;
  // A PNG file starts with one non-text byte followed by the letters PNG, hence the offset of 1.
  EXPECT_EQ(test::TempFolder::ReadText(png).substr(1, 3), "PNG");
}

// 65 seconds cover the marks of minutes 0 and 1, so each policy must have exactly two rows in the
// shared file.
TEST(CurveFlagsTest, ACompareRunDrawsBothPoliciesAndLeavesThePlayersFolderAlone) {
  test::TempFolder folder;
  const std::string csv = (folder / "both.csv").string();
  auto run = test::RunGame("--compare greedy,cheapest --seconds 65 --data-dir '" + (folder / "data").string() +
                           "' --curve '" + csv + "' --plot '" + (folder / "both.png").string() + "'");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  int greedy = 0, cheapest = 0;
  for (const std::string& line : folder.Lines("both.csv")) {
    // The comparison adds 1 for a row of that policy and 0 for any other line, the header
    // included.
    greedy += line.rfind("greedy,", 0) == 0;
    cheapest += line.rfind("cheapest,", 0) == 0;
  }
  EXPECT_EQ(greedy, 2);
  EXPECT_EQ(cheapest, 2);
  EXPECT_NE(run.out.find(R"("policy":"cheapest")"), std::string::npos) << run.out;
  // The folder is passed on the command line, yet the comparison must not leave a save there.
  EXPECT_FALSE(std::filesystem::exists(folder / "data" / "Global Persist Data"));
  EXPECT_EQ(test::TempFolder::ReadText(folder / "both.png").substr(1, 3), "PNG");
}

TEST(CurveFlagsTest, BadFlagsAndUnwritableFilesAreRefusedBeforeAnyPlay) {
  test::TempFolder folder;
  const std::string data = " --data-dir '" + (folder / "data").string() + "'";
  // None of these parent folders is ever created, so a file at this path cannot be opened for
  // writing.
  const std::string nowhere = (folder / "no" / "such" / "dir" / "x").string();
  // Covers unknown policies, flags without a value, comparisons that do not name exactly two
  // different policies, and flags that cannot be combined. The data folder option is appended to
  // each, so a bare "--bot" is followed by another flag, not by the end of the line.
  const char* const refused[] = {"--bot thrifty", "--bot", "--curve", "--plot", "--compare greedy,thrifty",
                                 "--compare greedy,greedy", "--compare greedy", "--compare greedy,saver,cheapest",
                                 "--compare ,", "--compare saver --script -", "--curve a.csv --screenshot b.png"};
  for (const char* args : refused) EXPECT_EQ(test::RunGame(std::string(args) + data).exitCode, 2) << args;
  // These flags are valid in themselves; only the output path is bad. The game has to find that
  // out at the start, not after playing 600 seconds.
  for (const std::string& args : {"--headless --autoplay --seconds 600 --curve '" + nowhere + ".csv'",
                                  "--headless --autoplay --seconds 600 --plot '" + nowhere + ".png'",
                                  "--compare greedy,saver --seconds 600 --plot '" + nowhere + ".png'"}) {
    auto run = test::RunGame(args + data);
    EXPECT_EQ(run.exitCode, 2) << args;
    EXPECT_EQ(run.out.find("Played"), std::string::npos) << args;  // refused before the run
  }
  auto help = test::RunGame("--help");
  for (const char* flag : {"--bot", "--curve", "--plot", "--compare"})
    EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
}

}  // namespace
