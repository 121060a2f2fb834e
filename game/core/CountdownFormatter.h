#pragma once
// The one formatter of on-screen countdowns: the remaining seconds rounded to a whole number,
// then split into minutes and seconds, "MM:SS" ("04:59", then "05:00", never "04:60").
// Minutes grow past two digits when needed; negative or non-finite input shows "00:00".
#include <string>

namespace game {

class CountdownFormatter {
 public:
  static std::string Format(double secondsLeft);
};

}  // namespace game
