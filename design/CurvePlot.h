#pragma once
// Draws economy curves as a PNG: money on a log scale over time with the moments of purchases
// and map changes, and the income rate below it; one colour per curve, named in the legend.
#include <optional>
#include <string>
#include <vector>

#include "design/EconomyCurve.h"

namespace design {

class CurvePlot {
 public:
  static constexpr int kWidth = 1000;
  static constexpr int kHeight = 720;

  // Writes the plot to path; nothing on success, otherwise why it could not.
  static std::optional<std::string> WritePng(const std::vector<const EconomyCurve*>& curves,
                                             const std::string& path);
  // Tick labels: "1", "250", "10k", "2.5M", "1G".
  static std::string ShortNumber(double value);
  // Evenly spaced round ticks (steps of 1, 2 or 5 times a power of ten) covering [0, top].
  static std::vector<double> LinearTicks(double top);
};

}  // namespace design
