/*
 * Checks that a countdown in seconds is rounded to whole seconds before it is split into minutes
 * and seconds, that minutes run past 59, and that negative, NaN and infinite times show zero.
 */
#include "game/core/CountdownFormatter.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(CountdownFormatterTest, RoundsFirstThenSplitsIntoMinutesAndSeconds) {
  const struct {
    double seconds;
    const char* text;
  } cases[] = {
      {0, "00:00"},       {0.4, "00:00"},   {0.5, "00:01"},   {59.4, "00:59"},
      {299.6, "05:00"},  // not "04:60"
      {239.5, "04:00"},   {61, "01:01"},    {6000, "100:00"}, {-3, "00:00"},
      {std::numeric_limits<double>::quiet_NaN(), "00:00"},    {std::numeric_limits<double>::infinity(), "00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(game::CountdownFormatter::Format(c.seconds), c.text) << c.seconds;
}

}  // namespace
