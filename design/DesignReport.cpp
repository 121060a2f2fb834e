/*
 * Turns finished model runs into one aligned text table. Table builds a list of milestones, each a
 * label with a function that asks a model for a time, then measures the column widths, and last
 * prints the answers through Duration. The runs are read through the pointers in the columns, so
 * they must outlive the call.
 */
#include "design/DesignReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>

namespace design {

std::string DesignReport::Duration(const std::optional<double>& seconds) {
  if (!seconds) return "-";
  // Rounding comes before the split so that a carry reaches every field: 59.6 becomes 60 and
  // prints 00:01:00. Negative times count as zero.
  const long long total = std::llround(std::max(0.0, *seconds));
  const long long days = total / 86400, h = total / 3600 % 24, m = total / 60 % 60, s = total % 60;
  char text[48];
  if (days > 0)
    std::snprintf(text, sizeof text, "%lldd %02lld:%02lld:%02lld", days, h, m, s);
  else
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", h, m, s);
  return text;
}

std::string DesignReport::Table(const std::vector<Column>& columns) {
  using Milestone = std::function<std::optional<double>(const EconomyModel&)>;
  std::vector<std::pair<std::string, Milestone>> rows;
  for (int map = 1; map <= EconomyModel::kMaps; ++map) {
    const std::string prefix = "map " + std::to_string(map);
    if (map > 1) rows.push_back({prefix + " reached", [map](const EconomyModel& m) { return m.mapReached(map); }});
    for (int level = 2; level <= EconomyModel::kTopLevel; ++level)
      rows.push_back({prefix + " first merge into level " + std::to_string(level),
                      [map, level](const EconomyModel& m) { return m.firstMergeInto(map, level); }});
    for (int route = 1; route <= 10; ++route)
      rows.push_back({prefix + " route " + std::to_string(route),
                      [map, route](const EconomyModel& m) { return m.routeBought(map, route); }});
  }

  size_t nameWidth = std::string("milestone").size();
  for (const auto& [name, _] : rows) nameWidth = std::max(nameWidth, name.size());
  std::vector<size_t> widths;
  // Eleven characters hold a time with a one-digit day count, such as 1d 02:03:04.
  for (const Column& c : columns) widths.push_back(std::max<size_t>(c.name.size(), 11));

  std::ostringstream out;
  auto cell = [&out](const std::string& text, size_t width, bool left) {
    out << "  ";
    // The padding is an unsigned subtraction, so left-aligned text must not be longer than its
    // width; nameWidth, the longest label, ensures that.
    if (left) out << text << std::string(width - text.size(), ' ');
    else out << std::string(width - std::min(width, text.size()), ' ') << text;
  };
  cell("milestone", nameWidth, true);
  for (size_t i = 0; i < columns.size(); ++i) cell(columns[i].name, widths[i], false);
  out << "\n";
  for (const auto& [name, milestone] : rows) {
    bool any = false;
    for (const Column& c : columns) any = any || milestone(*c.run).has_value();
    if (!any) continue;
    cell(name, nameWidth, true);
    for (size_t i = 0; i < columns.size(); ++i) cell(Duration(milestone(*columns[i].run)), widths[i], false);
    out << "\n";
  }
  return out.str();
}

}  // namespace design
