/*
 * Checks the JSON text of records in both directions: exact output, lossless floats, and tolerant
 * reading of input that does not match the fields. A record describes itself through a visitor
 * template that hands over each key with a reference to its field, so one list serves writer and
 * reader. Most checks go from a record to text and back into a default-constructed record, then
 * compare fields, bits or the text written again. The large record fixes the file format, while
 * the small one has one field of each kind for edge cases.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "engine/platform/Log.h"
#include "engine/platform/RecordReader.h"
#include "engine/platform/RecordWriter.h"

namespace engine {
namespace {

// Mirrors the game's global record: the field order is the file's key order.
struct GlobalRecord {
  int CurrentPlayerRank = 199;
  int CurrentLevel = 1;
  int MaxReachedLevel = 1;
  // Float fields write zero as 0.0 while int fields write 0, so changing a field's type also
  // changes the file text.
  float CurrentMoney = 0;
  float TotalEarnMoney = 0;
  float TotalSpendMoney = 0;
  float TotalPlayTime = 0;
  int RankDownCounter = 0;
  int WatchingPlayerRank = 0;
  int LastLevelIndex = 2;
  bool IsTutoShown = false;
  bool StoreReviewDone = false;
  int TotalLeaderBoardClickCount = 0;
  bool IsSpecialTurretInCoolDown = false;
  bool IsAutoClickPopUpShown = false;
  bool IsIncomeOfferShown = false;
  bool IsSpecialTurretOfferShown = false;
  float SpecialTurretMoney = 0;
  int TotalRewardedCount = 0;
  int TotalInterCount = 0;
  int TotalSpendTime = 0;

  // The visitor receives the fields as non-const references, so the same calls can supply values
  // for writing and take values when reading. The strings are the keys in the file: renaming one
  // makes the reader treat the old key as unknown and leaves that field at its default.
  template <class V>
  void Visit(V& v) {
    v("CurrentPlayerRank", CurrentPlayerRank);
    v("CurrentLevel", CurrentLevel);
    v("MaxReachedLevel", MaxReachedLevel);
    v("CurrentMoney", CurrentMoney);
    v("TotalEarnMoney", TotalEarnMoney);
    v("TotalSpendMoney", TotalSpendMoney);
    v("TotalPlayTime", TotalPlayTime);
    v("RankDownCounter", RankDownCounter);
    v("WatchingPlayerRank", WatchingPlayerRank);
    v("LastLevelIndex", LastLevelIndex);
    v("IsTutoShown", IsTutoShown);
    v("StoreReviewDone", StoreReviewDone);
    v("TotalLeaderBoardClickCount", TotalLeaderBoardClickCount);
    v("IsSpecialTurretInCoolDown", IsSpecialTurretInCoolDown);
    v("IsAutoClickPopUpShown", IsAutoClickPopUpShown);
    v("IsIncomeOfferShown", IsIncomeOfferShown);
    v("IsSpecialTurretOfferShown", IsSpecialTurretOfferShown);
    v("SpecialTurretMoney", SpecialTurretMoney);
    v("TotalRewardedCount", TotalRewardedCount);
    v("TotalInterCount", TotalInterCount);
    v("TotalSpendTime", TotalSpendTime);
  }
};

// The number defaults are 1 rather than 0, so a field left untouched can be told apart from one
// that was reset to zero.
struct SmallRecord {
  int Count = 1;
  float Amount = 1;
  bool Flag = false;

  template <class V>
  void Visit(V& v) {
    v("Count", Count);
    v("Amount", Amount);
    v("Flag", Flag);
  }
};

// Comparing with == would accept 0.0 for -0.0, so the bytes are compared to catch a lost sign.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Sends one float through text into a second record. If parsing fails, the expectation is recorded
// and the default amount of 1 comes back.
float ReadBack(float value) {
  SmallRecord record;
  record.Amount = value;
  std::string json = RecordWriter::ToJson(record);
  SmallRecord read;
  EXPECT_TRUE(RecordReader::FromJson(json, read)) << json;
  return read.Amount;
}

TEST(RecordJsonTest, FreshGlobalRecordHasTheExactFileText) {
  GlobalRecord record;
  EXPECT_EQ(RecordWriter::ToJson(record),
            R"({"CurrentPlayerRank":199,"CurrentLevel":1,"MaxReachedLevel":1,"CurrentMoney":0.0,)"
            R"("TotalEarnMoney":0.0,"TotalSpendMoney":0.0,"TotalPlayTime":0.0,"RankDownCounter":0,)"
            R"("WatchingPlayerRank":0,"LastLevelIndex":2,"IsTutoShown":false,"StoreReviewDone":false,)"
            R"("TotalLeaderBoardClickCount":0,"IsSpecialTurretInCoolDown":false,"IsAutoClickPopUpShown":false,)"
            R"("IsIncomeOfferShown":false,"IsSpecialTurretOfferShown":false,"SpecialTurretMoney":0.0,)"
            R"("TotalRewardedCount":0,"TotalInterCount":0,"TotalSpendTime":0})");
}

TEST(RecordJsonTest, GlobalRecordRoundTrips) {
  GlobalRecord saved;
  saved.CurrentLevel = 4;
  saved.CurrentMoney = 1234567.9f;
  saved.TotalPlayTime = 0.1f;
  saved.IsTutoShown = true;
  saved.TotalSpendTime = -RecordReader::kIntLimit;  // the lowest a record may hold
  GlobalRecord loaded;
  ASSERT_TRUE(RecordReader::FromJson(RecordWriter::ToJson(saved), loaded));
  // The record has no equality operator, so the texts are compared, which covers every visited
  // field at once.
  EXPECT_EQ(RecordWriter::ToJson(loaded), RecordWriter::ToJson(saved));
}

// Whole values gain ".0" so that they still read as floats, as in 8000000.0, while exponent forms
// such as 1e+21 stay without it. 16777216 is 2^24, and negative zero keeps its sign.
TEST(RecordJsonTest, FloatTextIsShortestWithADecimalPoint) {
  const std::pair<float, const char*> cases[] = {
      {0.0f, "0.0"},     {8000000.0f, "8000000.0"}, {1.5f, "1.5"},   {-2.0f, "-2.0"},
      {0.1f, "0.1"},     {1e21f, "1e+21"},          {-0.0f, "-0.0"}, {123456.79f, "123456.79"},
      {1e-7f, "1e-07"},  {16777216.0f, "16777216.0"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(RecordWriter::FloatText(value, "k"), text);
}

// The fixed values cover both ends of the range: FLT_MIN is the smallest normal float, and 1e-45f
// rounds to the smallest subnormal one.
TEST(RecordJsonTest, FloatsReadBackBitForBit) {
  // 7.038531e-26 is a float whose shortest digits round to a neighbour when read through a double.
  for (float value : {7.038531e-26f, -7.038531e-26f, FLT_MAX, -FLT_MAX, FLT_MIN, 1e-45f, 0.3f, -0.0f})
    EXPECT_TRUE(SameBits(ReadBack(value), value)) << value;

  // The fixed seed gives the same sequence on every run, so a failure can be repeated.
  std::mt19937 random(1234);
  for (int i = 0; i < 20000; ++i) {
    // Using raw 32-bit patterns reaches all exponents and subnormals, which a uniform range of
    // values would hardly touch.
    std::uint32_t bits = random();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    // Infinities and NaNs are clamped when written, so they cannot come back with the same bits.
    if (!std::isfinite(value)) continue;
    ASSERT_TRUE(SameBits(ReadBack(value), value)) << RecordWriter::FloatText(value, "k");
  }
}

TEST(RecordJsonTest, NonFiniteFloatsAreClampedWithAWarning) {
  const std::pair<float, float> cases[] = {{std::numeric_limits<float>::infinity(), FLT_MAX},
                                           {-std::numeric_limits<float>::infinity(), -FLT_MAX},
                                           {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  for (const auto& [value, clamped] : cases) {
    LogCapture log;
    SmallRecord record;
    record.Amount = value;
    std::string json = RecordWriter::ToJson(record);
    // None of the small record's keys contains "inf" or "nan", so a match could only come from the
    // number.
    EXPECT_EQ(json.find("inf"), std::string::npos) << json;
    EXPECT_EQ(json.find("nan"), std::string::npos) << json;
    EXPECT_EQ(ReadBack(value), clamped);
    EXPECT_TRUE(log.Contains("'Amount'"));
  }
}

TEST(RecordJsonTest, ReadingOverwritesOnlyThePresentKnownKeys) {
  SmallRecord record;
  record.Count = 5;
  LogCapture log;
  ASSERT_TRUE(RecordReader::FromJson(R"({"Flag":true,"Unknown":[1,{"a":2}],"Other":"x"})", record));
  // The key is absent from the text, so the 5 set beforehand must survive instead of falling back
  // to the default of 1.
  EXPECT_EQ(record.Count, 5);
  EXPECT_EQ(record.Amount, 1.0f);
  EXPECT_TRUE(record.Flag);
  EXPECT_TRUE(log.Lines().empty());
}

TEST(RecordJsonTest, AnyNumberFitsIntAndFloatFields) {
  struct Case {
    const char* json;
    int count;
    float amount;
  };
  // Fractions are cut toward zero, so 3.9 gives 3 and -3.9 gives -3. Int clamping is symmetric at
  // plus or minus kIntLimit, and 1e39 exceeds FLT_MAX, so it becomes FLT_MAX. The last case is
  // 2^64 - 1, too large for a signed 64-bit integer, yet the float field must still take it as the
  // nearest float.
  const Case cases[] = {
      {R"({"Count":3.9,"Amount":2})", 3, 2.0f},
      {R"({"Count":-3.9,"Amount":-7})", -3, -7.0f},
      // Whole numbers stop well short of overflow, so counters read from a file can still grow.
      {R"({"Count":1e12,"Amount":1e39})", RecordReader::kIntLimit, FLT_MAX},
      {R"({"Count":-1e12,"Amount":-1e39})", -RecordReader::kIntLimit, -FLT_MAX},
      {R"({"Count":2147483647,"Amount":1})", RecordReader::kIntLimit, 1.0f},
      {R"({"Count":18446744073709551615,"Amount":18446744073709551615})", RecordReader::kIntLimit, 18446744073709551615.0f},
  };
  LogCapture log;  // the clamps warn
  for (const Case& c : cases) {
    SmallRecord record;
    ASSERT_TRUE(RecordReader::FromJson(c.json, record)) << c.json;
    EXPECT_EQ(record.Count, c.count) << c.json;
    EXPECT_EQ(record.Amount, c.amount) << c.json;
  }
}

TEST(RecordJsonTest, WrongKindsAreSkippedWithAWarningNamingTheKey) {
  SmallRecord record;
  LogCapture log;
  // A wrong kind costs only its own field: the call still succeeds and nothing is converted. The
  // string "7" does not become 7, and the number 1 does not become true.
  ASSERT_TRUE(RecordReader::FromJson(R"({"Count":"7","Amount":null,"Flag":1})", record));
  EXPECT_EQ(record.Count, 1);
  EXPECT_EQ(record.Amount, 1.0f);
  EXPECT_FALSE(record.Flag);
  EXPECT_EQ(log.Count(LogLevel::Warning), 3);
  for (const char* key : {"'Count'", "'Amount'", "'Flag'"}) EXPECT_TRUE(log.Contains(key)) << key;
}

TEST(RecordJsonTest, TextThatIsNotAnObjectChangesNothing) {
  LogCapture log;
  // The unclosed {"Count":2 matters most: its count is legible before the text breaks off, yet the
  // record must keep 9. Fields may therefore change only once the whole text has parsed.
  for (const char* text : {"", "[1]", "42", R"({"Count":2)", "null"}) {
    SmallRecord record;
    record.Count = 9;
    EXPECT_FALSE(RecordReader::FromJson(text, record)) << text;
    EXPECT_EQ(record.Count, 9) << text;
  }
}

}  // namespace
}  // namespace engine
