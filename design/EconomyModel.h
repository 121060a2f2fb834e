#pragma once
// The game's economy without physics or scene: prices and their growth, income per turret
// level and map, merges, routes and their caps, map purchases, the bot's policy, and the bot's
// taps, stepped one game second at a time. Within a second it keeps the full game's order of
// things on its 1/60 s frames (the bot decides before a frame's taps and income step), so a run
// follows the autoplay bot's run of the full game. Turrets are only counted per level: the
// economy never asks which turret is which. Skills and offers are left out (the bot's
// comparison runs decline offers); see the README for the tolerance this gives.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "design/BotPolicy.h"
#include "design/EconomyConfig.h"
#include "design/EconomyRates.h"
#include "game/fleet/UpgradeRules.h"

namespace design {

struct ModelPurchase {
  double time = 0;  // game seconds since launch
  game::HudAction action = game::HudAction::AddTurret;
  float price = 0;
  int map = 1;  // where it was bought
};

class EconomyModel {
 public:
  static constexpr int kTopLevel = 8;  // the highest level a merge makes
  static constexpr int kMaps = EconomyConfig::kLastMap;

  // With no policy nothing is bought but through Perform.
  EconomyModel(EconomyConfig config, EconomyRates rates = {},
               std::optional<BotPolicy::Kind> policy = BotPolicy::Kind::Greedy);

  // One game second of play.
  void Step();
  // Whole seconds (a fraction rounds to the nearest frame).
  void Run(double seconds);

  double time() const { return _frame / static_cast<double>(EconomyRates::kFramesPerSecond); }
  double money() const { return _money; }
  double totalEarned() const { return _earned; }
  double totalSpent() const { return _spent; }
  int map() const { return _map; }
  int routes() const { return static_cast<int>(_record.RouteCount); }
  // Turrets in play by level (index 1 .. kTopLevel); merging ones are out of play.
  const std::array<int, kTopLevel + 1>& turrets() const { return _levels; }
  int turretCount() const;
  bool merging() const { return _mergeBusyUntil > _frame; }
  float incomeRate() const { return _incomeRate; }
  const std::vector<ModelPurchase>& purchases() const { return _purchases; }

  // What the bot sees now.
  EconomyView View() const;
  float price(game::HudAction action) const;
  // A purchase now, as a button press would make it; false (nothing done) when not allowed.
  bool Perform(game::HudAction action);
  // Money from outside play (a what-if, a test): neither earned nor spent.
  void AddMoney(double amount) { _money += amount; }

  // Milestones (nothing until reached), in game seconds since launch.
  std::optional<double> mapReached(int map) const { return _mapReached[Index(map)]; }
  std::optional<double> firstMergeInto(int map, int level) const { return _firstMerge[Index(map)][level]; }
  std::optional<double> routeBought(int map, int route) const { return _route[Index(map)][route]; }

 private:
  static size_t Index(int map) { return static_cast<size_t>(map - 1); }
  void Frame();
  void Decide();
  void Buy(game::HudAction action);
  void IncomeStep();
  void Tap();
  void StartMap();
  int MergeGroupLevel() const;  // the lowest level with three to merge (0: none)
  bool MergeAllowed() const;
  int TopLevel() const;
  float Power(int level) const;  // 5^(map + level - 2)
  void Grow(int index, int& counter);

  EconomyConfig _config;
  EconomyRates _rates;
  std::optional<BotPolicy::Kind> _policy;

  int64_t _frame = 0;
  double _money = 0, _earned = 0, _spent = 0;
  int _map = 1;
  game::LevelPersistData _record;  // the current map's counters, caps and income factor
  std::array<float, 4> _price{};   // by HudAction AddTurret .. Income
  float _nextMapCost = 0;
  std::array<int, kTopLevel + 1> _levels{};
  std::array<float, kMaps> _storedRate{};  // base income of the maps left behind
  float _otherMapsRate = 0;
  float _incomeRate = 0, _defaultIncomeRate = 0;
  int64_t _nextIncomeFrame = 0;
  int64_t _lastTapFrame = -1;
  double _tapCredit = 0;  // taps due, by the measured rate
  int64_t _mergeJoinAt = -1, _mergeBusyUntil = -1;
  int _mergeLevel = 0;  // the level the running merge makes

  std::vector<ModelPurchase> _purchases;
  std::array<std::optional<double>, kMaps> _mapReached{};
  std::array<std::array<std::optional<double>, kTopLevel + 1>, kMaps> _firstMerge{};
  std::array<std::array<std::optional<double>, 12>, kMaps> _route{};
};

}  // namespace design
