#pragma once
// What the ad-mediation SDK reports after each ad impression.
#include <optional>
#include <string>

namespace game {

struct ImpressionRecord {
  std::string adUnit;        // the ad format
  std::string adNetwork;
  std::string instanceName;
  std::optional<double> revenue;  // absent counts as 0
};

}  // namespace game
