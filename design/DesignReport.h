#pragma once
// A table for designers from economy model runs: when each map is reached, when each turret
// level is first made by a merge on each map, and when each route is bought, side by side for
// several economies (e.g. the built-in one and a remote configuration). Plain aligned text.
#include <string>
#include <vector>

#include "design/EconomyModel.h"

namespace design {

class DesignReport {
 public:
  struct Column {
    std::string name;
    const EconomyModel* run;
  };
  // Rows that no column reached are left out.
  static std::string Table(const std::vector<Column>& columns);
  // "1d 02:03:04", "00:05:30", or "-" for never.
  static std::string Duration(const std::optional<double>& seconds);
};

}  // namespace design
