#pragma once
// Whether a data folder's saves agree with each other after a restart: what was spent is
// what the upgrades and maps bought cost, the stored prices are the prices those purchases
// lead to, and the turrets saved are the turrets counted. Built-in economy, paid purchases
// only (what the autoplay bot makes), plus the skills the bot picks.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace test {

class SaveAudit {
 public:
  // state: the automation's state answer; global and level: the loaded records (JSON
  // objects); folder: for the records of the other maps. Empty when all agree, else why not.
  static std::string Check(const nlohmann::json& state, const nlohmann::json& global, const nlohmann::json& level,
                           const std::filesystem::path& folder) {
    const int map = global.value("CurrentLevel", 1), maxMap = global.value("MaxReachedLevel", 1);
    std::ostringstream why;
    // LaserCount counts bought, offered and merged turrets; a bonus-turret skill adds one it
    // leaves out. Each such turret is logged before any save can hold it, so the map may hold
    // up to that many turrets more than it counts, and never fewer.
    const double laserCount = level.value("LaserCount", 1.0);
    const double extra = static_cast<double>(state["turrets"].size()) - laserCount;
    const int skillTurrets = BonusSkillTurrets(folder, map);
    if (extra < 0 || extra > skillTurrets)
      why << "turrets in play " << state["turrets"].size() << " but LaserCount " << laserCount << " and "
          << skillTurrets << " bonus-turret skills taken on the map; ";

    const Prices expected = PricesAfter(map, level);
    const nlohmann::json& p = state["prices"];
    Compare(why, "addTurret", p.value("addTurret", 0.0), expected.turret);
    Compare(why, "addRoute", p.value("addRoute", 0.0), expected.route);
    Compare(why, "merge", p.value("merge", 0.0), expected.merge);
    Compare(why, "income", p.value("income", 0.0), expected.income);
    Compare(why, "nextMap", p.value("nextMap", 0.0), MapPrice(maxMap));

    double spent = 0;
    for (int m = 1; m <= maxMap; ++m) {
      if (m < maxMap) spent += MapPrice(m);
      if (m == map) {
        spent += PricesAfter(m, level).paid;
        continue;
      }
      std::ifstream in(folder / std::to_string(m));
      const nlohmann::json other = nlohmann::json::parse(in, nullptr, false);
      if (other.is_object()) spent += PricesAfter(m, other).paid;
      else why << "no record for bought map " << m << "; ";
    }
    const double totalSpend = global.value("TotalSpendMoney", 0.0);
    if (std::fabs(totalSpend - spent) > 1e-4 * std::max(1.0, spent))
      why << "TotalSpendMoney " << totalSpend << " but the purchases cost " << spent << "; ";
    return why.str();
  }

 private:
  struct Prices {
    float turret, route, merge, income;
    double paid = 0;  // the sum of the prices paid on the map
  };

  // The four prices and the money paid after the purchases a level record counts, grown the
  // way the upgrades grow them.
  static Prices PricesAfter(int map, const nlohmann::json& level) {
    const float m = std::pow(5.f, static_cast<float>(map - 1));
    Prices p{m * 25, m * 2500, m * 75, m * 30};
    auto buy = [&](float& price, int times, float start, float step) {
      for (int i = 1; i <= times; ++i) {
        p.paid += price;
        price = std::min(price + (start + step * static_cast<float>(i - 1)) * m, 1e30f);
      }
    };
    buy(p.turret, level.value("LaserCountLevel", 1) - 1, 20, 5);
    buy(p.route, level.value("RouteLevel", 1) - 1, 7500, 50000);
    buy(p.merge, level.value("MergeLevel", 1) - 1, 150, 30);
    buy(p.income, level.value("IncomeLevel", 1) - 1, 50, 150);
    return p;
  }
  // The bonus-turret skills taken on the map, from the event log (a line torn by a kill is
  // no record).
  static int BonusSkillTurrets(const std::filesystem::path& folder, int map) {
    std::ifstream in(folder / "events.jsonl");
    int count = 0;
    for (std::string line; std::getline(in, line);) {
      if (line.find("skill_bonus_turret") == std::string::npos) continue;
      const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
      if (event.is_object() && event.value("name", "") == "skill_bonus_turret" && event.value("level", 0) == map)
        ++count;
    }
    return count;
  }
  // What map n costs to leave for map n + 1.
  static float MapPrice(int n) {
    float price = 8000000;
    for (int i = 1; i < n; ++i) price = std::min(price * 25, 1e30f);
    return price;
  }
  static void Compare(std::ostringstream& why, const char* name, double actual, double expected) {
    if (std::fabs(actual - expected) > 1e-5 * std::max(1.0, std::fabs(expected)))
      why << name << " price " << actual << " but " << expected << " after the purchases; ";
  }
};

}  // namespace test
