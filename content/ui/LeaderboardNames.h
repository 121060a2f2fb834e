#pragma once
// The leaderboard's built-in names: 90 display names (first names, surnames and a few full
// names; one of them twice), each shown as it is, and the three rivals at the top.
#include <array>
#include <string>
#include <vector>

namespace content {

class LeaderboardNames {
 public:
  static const std::vector<std::string>& Pool();
  static const std::array<std::string, 3>& Rivals();
};

}  // namespace content
