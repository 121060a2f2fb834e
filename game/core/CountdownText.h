#pragma once
// The one formatter of on-screen countdowns: the remaining seconds rounded to a whole number
// first, then split into "MM:SS", so a countdown never reads "04:60".
#include <string>

namespace game {

class CountdownText {
 public:
  // Negative and non-finite times read "00:00"; minutes grow past 99 as needed.
  static std::string Format(float secondsLeft);
};

}  // namespace game
