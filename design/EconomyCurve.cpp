/*
 * Samples the running game and keeps three series from it. Observe builds one reading from the
 * game's shared state and hands it to Record, which compares it with the reading before to place
 * marks and decides whether it also becomes a minute row or a trace point. CsvRows then prints the
 * rows.
 */
#include "design/EconomyCurve.h"

#include <cstdio>

#include "engine/time/Time.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalPersistData.h"
#include "game/core/LevelPersistData.h"
#include "game/core/Wallet.h"
#include "game/fleet/LevelManager.h"
#include "game/turrets/LaserController.h"

namespace design {

void EconomyCurve::Observe(int purchases, int boosts) {
  const game::LevelManager* levels = game::LevelManager::Instance();
  const double now = engine::Time::timeAsDouble();
  // The run's clock starts on the first map played: before it the records are not loaded yet.
  if (!_startTime && !levels) return;
  if (!_startTime) _startTime = now;
  CurveSample s;
  s.seconds = now - *_startTime;
  s.map = game::GlobalPersistData::Instance().CurrentLevel;
  s.money = game::Wallet::Money();
  s.earned = game::Wallet::TotalEarned();
  s.spent = game::Wallet::TotalSpent();
  // Between maps there is no map being played: nothing earns, nothing stands.
  if (levels) {
    s.incomeRate = levels->IncomeRate;
    for (const auto& ref : levels->AllLasersInGame)
      if (const game::LaserController* turret = ref.Get()) ++s.turrets[turret->LaserLevel];
    s.routes = static_cast<int>(game::LevelPersistData::Instance().RouteCount);
  }
  s.purchases = purchases;
  s.boosts = boosts;
  Record(s);
}

void EconomyCurve::Record(const CurveSample& sample) {
  if (_last) {
    // One mark per unit of growth, so a jump from 3 to 5 purchases gives two marks at the same
    // time; the first reading only sets the baseline.
    for (int n = _last->purchases; n < sample.purchases; ++n)
      _marks.push_back({CurveMark::Kind::Purchase, sample.seconds, sample.map});
    if (sample.map != _last->map) _marks.push_back({CurveMark::Kind::MapChange, sample.seconds, sample.map});
  }
  // A reading at or past the next whole minute stands for that minute.
  while (sample.seconds + 1e-9 >= kRowEvery * static_cast<double>(_rows.size())) _rows.push_back(sample);
  // Unlike the rows, one reading adds at most one point: after a jump from 10 to 45 seconds the
  // trace catches up over the next readings.
  if (sample.seconds + 1e-9 >= kTraceEvery * static_cast<double>(_trace.size())) _trace.push_back(sample);
  _last = sample;
}

std::string EconomyCurve::TurretLevels(const std::map<int, int>& turrets) {
  std::string out;
  for (const auto& [level, count] : turrets)
    out += (out.empty() ? "" : " ") + std::to_string(level) + ":" + std::to_string(count);
  return out;
}

std::string EconomyCurve::CsvHeader() {
  return "policy,minute,map,money,total_earned,total_spent,income_rate,turret_levels,routes,purchases,"
         "boosts\n";
}

std::string EconomyCurve::CsvRows() const {
  std::string out;
  char line[512];
  for (size_t i = 0; i < _rows.size(); ++i) {
    const CurveSample& r = _rows[i];
    // Row i stands for minute i, because Record fills skipped minutes with copies, so the index
    // serves as the minute column.
    std::snprintf(line, sizeof line, "%s,%zu,%d,%.2f,%.2f,%.2f,%.3f,%s,%d,%d,%d\n", _label.c_str(), i, r.map,
                  r.money, r.earned, r.spent, r.incomeRate, TurretLevels(r.turrets).c_str(), r.routes,
                  r.purchases, r.boosts);
    out += line;
  }
  return out;
}

}  // namespace design
