// Economy curves of real headless runs: the rows a bot's play leaves, the files and the plot.
#include <gtest/gtest.h>

#include <sstream>

#include "app/AutoplayBot.h"
#include "app/HeadlessRunner.h"
#include "design/CurvePlot.h"
#include "design/EconomyCurve.h"
#include "support/GameFixture.h"
#include "support/TempFolder.h"

namespace {
using design::CurveMark;
using design::CurveSample;
using design::EconomyCurve;

// The bot's purchases as its report lists them, by button.
int ReportedPurchases(const app::AutoplayBot& bot) {
  // A button missing from the report counts as 0, so the sum also works before the first purchase.
  int n = 0;
  for (const char* name : {"add_turret", "add_route", "merge", "income", "next_map"})
    n += bot.Report()["bought"].value(name, 0);
  return n;
}

class EconomyCurveRun : public test::GameFixture {};

// Rows fall due at 0, 60, 120 and 180 seconds, so the run stops at the fourth and the limit of 245
// leaves room for a late one.
TEST_F(EconomyCurveRun, ARowEachGameMinuteHoldsWhatTheBotHadBoughtThen) {
  Launch();
  app::AutoplayBot bot(app::AutoplayBot::Offers::Never, design::BotPolicy::Kind::Cheapest);
  EconomyCurve curve("cheapest");
  app::HeadlessRunner::HookUp(*session, &bot, &curve);
  // Frame by frame, so each row is compared with the report as it was when the row was taken.
  size_t rows = 0;
  // The predicate also does the checking. Comparing sizes makes it look at a row just once, in the
  // frame in which it appears, before the bot can buy more.
  ASSERT_TRUE(RunUntil([&] {
    if (curve.rows().size() > rows) {
      rows = curve.rows().size();
      EXPECT_EQ(curve.rows().back().purchases, ReportedPurchases(bot)) << "row " << rows - 1;
    }
    return rows == 4;
  }, 4 * 60 + 5));

  const std::vector<CurveSample>& r = curve.rows();
  for (size_t i = 0; i < r.size(); ++i) {
    // A row is taken from the first reading at or after its minute, so it may be slightly late;
    // row 2 may lie at most 0.05 from 120.
    EXPECT_NEAR(r[i].seconds, 60.0 * static_cast<double>(i), 0.05) << i;
    if (i == 0) continue;
    // These three are running totals and may stand still between rows but not fall; money is left
    // out because a purchase lowers it.
    EXPECT_GE(r[i].earned, r[i - 1].earned) << i;
    EXPECT_GE(r[i].spent, r[i - 1].spent) << i;
    EXPECT_GE(r[i].purchases, r[i - 1].purchases) << i;
  }
  EXPECT_GT(r.back().earned, r.front().earned);
  EXPECT_GT(r.back().purchases, 0);
  EXPECT_EQ(r.back().map, 1);
  int turrets = 0;
  for (const auto& [level, count] : r.back().turrets) turrets += count;
  EXPECT_GT(turrets, 0);
  // Each purchase leaves a mark at its moment.
  int purchaseMarks = 0;
  // The comparison adds 1 for a purchase and 0 for a map change.
  for (const CurveMark& m : curve.marks()) purchaseMarks += m.kind == CurveMark::Kind::Purchase;
  EXPECT_EQ(purchaseMarks, bot.Purchases());
}

TEST(EconomyCurveTest, RowsMarksAndTheFileFormatFromReadings) {
  EconomyCurve curve("saver");
  // Keeps money equal to earned minus spent: 10 in hand after 3 purchases gives 40 earned and 30
  // spent.
  auto at = [](double seconds, int map, double money, int purchases) {
    CurveSample s;
    s.seconds = seconds;
    s.map = map;
    s.money = money;
    s.earned = money + 10 * purchases;
    s.spent = 10 * purchases;
    s.turrets = {{1, 4}, {2, 1}};
    s.purchases = purchases;
    return s;
  };
  curve.Record(at(0, 1, 0, 0));
  // Too early for the row of minute 1, yet the rise from 0 to 2 purchases leaves two marks at
  // once.
  curve.Record(at(59.9, 1, 50, 2));
  curve.Record(at(60.0, 1, 60, 2));
  curve.Record(at(150, 2, 10, 3));  // past two minutes at once: each minute gets its row
  ASSERT_EQ(curve.rows().size(), 3u);
  EXPECT_EQ(curve.rows()[1].money, 60);
  EXPECT_EQ(curve.rows()[2].map, 2);
  ASSERT_EQ(curve.marks().size(), 4u);  // three purchases, one map change
  // The reading at 150 brings both a purchase and a new map; the purchase is marked first, so the
  // map change comes last.
  EXPECT_EQ(curve.marks()[3].kind, CurveMark::Kind::MapChange);
  EXPECT_EQ(curve.marks()[3].map, 2);

  // Pins the column order and the decimals: two for money, three for the rate. Turrets are written
  // as level:count pairs split by spaces, so they stay in one column.
  std::istringstream csv(EconomyCurve::CsvHeader() + curve.CsvRows());
  std::string line;
  std::getline(csv, line);
  EXPECT_EQ(line, "policy,minute,map,money,total_earned,total_spent,income_rate,turret_levels,routes,purchases,boosts");
  std::getline(csv, line);
  EXPECT_EQ(line, "saver,0,1,0.00,0.00,0.00,0.000,1:4 2:1,0,0,0");
}

TEST(CurvePlotTest, APngOfTwoCurvesAndAClearErrorWhereItCannotBeWritten) {
  test::TempFolder folder;
  EconomyCurve a("greedy"), b("saver");
  // Readings every 10 seconds over ten minutes, with a purchase each minute and a map change at
  // 300. The curves differ in money alone, ending at 360000 and 1800.
  for (int s = 0; s <= 600; s += 10) {
    CurveSample x;
    x.seconds = s;
    x.map = s < 300 ? 1 : 2;
    x.money = s * s;
    x.incomeRate = s / 10.f;
    x.purchases = s / 60;
    a.Record(x);
    x.money = s * 3.0;
    b.Record(x);
  }
  const auto png = folder / "plot.png";
  ASSERT_EQ(design::CurvePlot::WritePng({&a, &b}, png.string()), std::nullopt);
  const std::string bytes = test::TempFolder::ReadText(png);
  // A PNG's signature and the header up to its width and height take 24 bytes. The check also has
  // to precede substr, which throws on an empty string.
  ASSERT_GT(bytes.size(), 24u);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");

  // The parent folder does not exist, so the writer has to return a message rather than nullopt,
  // which stands for success.
  const auto error = design::CurvePlot::WritePng({&a}, (folder / "missing" / "plot.png").string());
  ASSERT_TRUE(error);
  EXPECT_FALSE(error->empty());
  // A curve without rows is an error too, even where the path can be written.
  EconomyCurve empty("greedy");
  EXPECT_TRUE(design::CurvePlot::WritePng({&empty}, png.string()));
}

}  // namespace
