// The HUD's number and word formats.
#include <gtest/gtest.h>

#include "game/ui/HudTexts.h"

namespace {

using game::HudTexts;

// A table pairs each formatter's result with its exact text. The edges are 999.6, which rounds to
// 1000 without turning into 1.0K, and the claim text, which drops the fraction and writes 2500000
// out in full.
TEST(HudTexts, MoneyPricesAndRatesAreAbbreviated) {
  struct Case {
    std::string shown, expected;
  };
  const Case cases[] = {
      {HudTexts::Money(999), "999"},
      {HudTexts::Money(1500), "1.5K"},
      {HudTexts::Money(999.6f), "1000"},
      {HudTexts::Price(2000000), "$2.0M"},
      {HudTexts::Price(25), "$25"},
      {HudTexts::Rate(12.5f), "$12.5/sec"},
      {HudTexts::Rate(4500), "$4.5K/sec"},
      {HudTexts::Rate(0), "$0.0/sec"},
      {HudTexts::Level(3), "LEVEL 3"},
      {HudTexts::Claim(1500.4f), "Claim $1500"},
      {HudTexts::Claim(2500000), "Claim $2500000"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.shown, c.expected);
}

}  // namespace
