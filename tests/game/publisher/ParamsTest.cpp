/*
 * Checks the typed parameter bag sent along with events: text, integer and real values, each kind
 * with its own limit of four. The limit tests run one script over all three kinds through a table
 * of functions. Refused values are reported through the log and not by a return value or
 * exception, so tests capture the log around the calls. The last test fixes the JSON form, where
 * order and number type matter.
 */
#include "game/publisher/Params.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "engine/platform/Log.h"

namespace game {
namespace {

// Compared in full for all three kinds, so integers and reals must log this same text too.
constexpr const char* kOverflowError = "You cannot set more than 4 string values for event parameters.";

// Hides the differently named setters, counters and getters behind one signature, so that a single
// test body can drive any kind.
struct KindCase {
  const char* name;
  std::function<void(Params&, const std::string&, int)> set;  // stores the value n under key
  std::function<int(const Params&)> count;
  std::function<bool(const Params&, const std::string&, int)> holds;
};

// Reals store n + 0.5, which a double holds exactly, so plain == is enough and an integer slot
// could not pass by accident.
const KindCase kKinds[] = {
    {"text", [](Params& p, const std::string& k, int n) { p.Set(k, std::to_string(n)); },
     [](const Params& p) { return p.TextCount(); },
     [](const Params& p, const std::string& k, int n) { return p.Text(k) == std::to_string(n); }},
    {"int", [](Params& p, const std::string& k, int n) { p.Set(k, n); },
     [](const Params& p) { return p.IntCount(); },
     [](const Params& p, const std::string& k, int n) { return p.Int(k) == n; }},
    {"real", [](Params& p, const std::string& k, int n) { p.Set(k, n + 0.5); },
     [](const Params& p) { return p.RealCount(); },
     [](const Params& p, const std::string& k, int n) { return p.Real(k) == n + 0.5; }},
};

TEST(ParamsTest, EachKindHoldsFourAndRefusesMoreEvenAsOverwrite) {
  for (const auto& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    engine::LogCapture log;
    Params params = Params::New();
    for (int i = 0; i < 4; ++i) kind.set(params, "k" + std::to_string(i), i);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    kind.set(params, "k4", 4);
    EXPECT_EQ(kind.count(params), 4);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text, kOverflowError);

    // The limit is tested before the key is looked up: k0 keeps 0 instead of taking 99, and the
    // refusal logs a second error.
    kind.set(params, "k0", 99);  // overwrite of a held key, refused while full
    EXPECT_TRUE(kind.holds(params, "k0", 0));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
  }
}

TEST(ParamsTest, LimitIsPerKind) {
  engine::LogCapture log;
  // Four integers fill that kind, yet the text and the real that follow must still be accepted.
  Params params = Params::New().Set("a", 1).Set("b", 2).Set("c", 3).Set("d", 4);
  params.Set("e", "text").Set("f", 1.5);
  EXPECT_EQ(params.IntCount(), 4);
  EXPECT_EQ(params.Text("e"), "text");
  EXPECT_EQ(params.Real("f"), 1.5);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST(ParamsTest, OverwriteBelowTheLimitReplacesInPlace) {
  Params params = Params::New().Set("a", 1).Set("b", 2).Set("a", 7);
  EXPECT_EQ(params.IntCount(), 2);
  EXPECT_EQ(params.Int("a"), 7);
  // Replacing a value keeps the key's place, so a stays ahead of b.
  EXPECT_EQ(params.Entries().front().key, "a");
}

TEST(ParamsTest, LiteralsPickTheExpectedKind) {
  engine::LogCapture log;
  Params params = Params::New();
  // The float must land as a real, both integer types as Int and both string forms as Text. No
  // kind gets more than two values, so the limit plays no part.
  params.Set("float", 1.5f).Set("int", 3).Set("long", 3L).Set("text", "x").Set("string", std::string("y"));
  EXPECT_EQ(params.Real("float"), 1.5);
  EXPECT_EQ(params.Int("int"), 3);
  EXPECT_EQ(params.Int("long"), 3);
  EXPECT_EQ(params.Text("text"), "x");
  EXPECT_EQ(params.Text("string"), "y");

  // Cut to 32 bits, 5,000,000,000 would become 705,032,704, a believable but wrong number. The
  // value is dropped and the log names its key.
  params.Set("big", int64_t{5'000'000'000});  // must not be cut to 32 bits
  EXPECT_FALSE(params.Int("big").has_value());
  EXPECT_TRUE(log.Contains("big"));
}

TEST(ParamsTest, JsonKeepsInsertionOrderAndValueTypes) {
  Params params = Params::New().Set("minute", 2.0).Set("total_earn", 12).Set("current_money", "3.5E+09");
  // The real 2.0 keeps its decimal part, so a reader of the line can tell it from an integer.
  const auto json = params.ToJson();
  EXPECT_EQ(json.dump(), R"({"minute":2.0,"total_earn":12,"current_money":"3.5E+09"})");
}

}  // namespace
}  // namespace game
