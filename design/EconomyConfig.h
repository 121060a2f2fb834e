#pragma once
// The economy of every map as the game reads it on a fresh install: start prices, their
// growth, the map factor, the next map's price and the merge route rule. Read through the
// game's own RemoteManager (so the platform, the remote configuration and the built-in values
// apply exactly as in play); nothing here repeats a number. Read it while no prices are
// stored (a fresh preference store), since stored prices stand for a map already played.
#include <array>
#include <vector>

#include "game/core/GlobalPersistData.h"
#include "game/core/LevelPersistData.h"

namespace design {

struct MapEconomy {
  // Prices on the first visit, by game::HudAction AddTurret, AddRoute, Merge, Income.
  std::array<float, 4> startPrice{};
  // Growth after the n-th purchase: (startIncrement + stepIncrement * (n - 1)) * costFactor.
  std::array<float, 4> startIncrement{};
  std::array<float, 4> stepIncrement{};
  float costFactor = 1;  // 1 on map 1, the map factor after
  float nextMapMultiplier = 0;
  float nextMapCost = 0;  // what the next map costs when bought from this map as the first
  bool mergeNeedsRoutes = true;
  std::vector<int> routeLevelToMergeInto;  // index n: the route level a merge into level n needs
};

class EconomyConfig {
 public:
  static constexpr int kLastMap = game::GlobalPersistData::kLastMap;

  // The economy the game would use now: the loaded remote configuration and platform profile.
  static EconomyConfig Read();

  const MapEconomy& Map(int map) const { return _maps[static_cast<size_t>(map - 1)]; }
  // The level record a map starts from (counters, caps, income factor).
  const game::LevelPersistData& FreshRecord() const { return _fresh; }

 private:
  std::vector<MapEconomy> _maps;
  game::LevelPersistData _fresh;
};

}  // namespace design
