// Heap allocations per frame over steady play: a mid-game map and the full battlefield (66
// turrets, 10 routes, every shooting skill, auto-click), headless in frames of 1/60 s, each
// for two minutes from the map's first frame. The first minute shows what warming up costs;
// the second should make none. The game's own 10-second save runs inside both.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "bench/MapSession.h"

#include <algorithm>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/UiRegistry.h"
#include "game/boosts/GodController.h"
#include "game/core/EventManager.h"
#include "game/core/GlobalPersistData.h"
#include "game/core/PauseRegistry.h"
#include "game/core/ProgressSave.h"
#include "game/fleet/LevelManager.h"
#include "game/turrets/LaserController.h"

namespace {

constexpr int kFramesPerMinute = 3600;

struct Minute {
  long allocations = 0;
  long worstFrame = 0;
  long inSaveFrames = 0;  // made in the frames that saved
  int saves = 0;
  int pausedFrames = 0;
};

// The skill panel holds the game still until it is answered: the first card, then no thanks.
void AnswerSkillPanel() {
  for (const char* name : {"skill_card_0", "skill_no_thanks"})
    if (engine::Button* button = engine::UiRegistry::FindButton(name)) {
      button->Click();
      return;
    }
}

// One minute of frames; a save shows as the global record's play time moving on by ten seconds.
Minute PlayMinute(app::GameSession& session) {
  Minute minute;
  const game::GlobalPersistData& global = game::GlobalPersistData::Instance();
  for (int frame = 0; frame < kFramesPerMinute; ++frame) {
    if (frame % 30 == 0) AnswerSkillPanel();  // outside the count: the player's taps, not the frame
    const int spentBefore = global.TotalSpendTime;
    const long before = bench::allocations.load();
    session.Frames(1);
    const long made = bench::allocations.load() - before;
    minute.allocations += made;
    minute.worstFrame = std::max(minute.worstFrame, made);
    if (game::PauseRegistry::IsPaused()) ++minute.pausedFrames;
    if (global.TotalSpendTime != spentBefore) {
      ++minute.saves;
      minute.inSaveFrames += made;
    }
  }
  return minute;
}

std::vector<int> MixedLevels(int count) {
  std::vector<int> levels;
  for (int i = 0; i < count; ++i) levels.push_back(1 + i % 8);
  return levels;
}

// The player taps without pause with every shooting skill on, as in the battlefield benchmark's top load.
void AllShootingSkillsAndAutoClick() {
  game::GodController& god = *game::GodController::Instance();
  god.FollowSpeed = 4;
  god.FireRateMultiplier = 4;
  god.IsFireRateUpgradeOn = true;
  for (auto& turret : game::LevelManager::Instance()->AllLasersInGame) turret->FireRateCalculate();
  god.IsDoubleShootBoostActive = true;
  god.IsBulletsUnstoppable = true;
  game::EventManager::OnMouseInput.Raise(true);
}

// range(0): 0 = mid-game (a dozen turrets of the first levels on three routes); 1 = full load.
void BM_SteadyPlayAllocations(benchmark::State& state) {
  const bool fullLoad = state.range(0) == 1;
  for (auto _ : state) {
    bench::MapSession map(fullLoad ? MixedLevels(66) : std::vector<int>{3, 3, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1},
                          fullLoad ? 10.f : 3.f);
    if (fullLoad) AllShootingSkillsAndAutoClick();
    const Minute first = PlayMinute(map.session());
    const Minute second = PlayMinute(map.session());
    state.counters["allocs/frame first minute"] = static_cast<double>(first.allocations) / kFramesPerMinute;
    state.counters["allocs/frame after warm-up"] = static_cast<double>(second.allocations) / kFramesPerMinute;
    state.counters["worst frame after warm-up"] = static_cast<double>(second.worstFrame);
    state.counters["saves per minute"] = second.saves;
    state.counters["paused frames"] = first.pausedFrames + second.pausedFrames;
    state.counters["allocs/save frame after warm-up"] =
        second.saves ? static_cast<double>(second.inSaveFrames) / second.saves : 0.0;
  }
}
// Each run plays the same two minutes from a fresh data folder.
BENCHMARK(BM_SteadyPlayAllocations)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// The periodic save on its own: the roster's turrets, the level and global records and the
// journal, committed as the game does every ten seconds.
void BM_PeriodicSave(benchmark::State& state) {
  bench::MapSession map({3, 3, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1}, 3.f);
  map.session().Advance(30.0);
  long saves = 0;
  const long before = bench::allocations.load();
  for (auto _ : state) {
    game::ProgressSave::CommitCurrent();
    ++saves;
  }
  state.counters["allocs/save"] = static_cast<double>(bench::allocations.load() - before) / static_cast<double>(saves);
}
BENCHMARK(BM_PeriodicSave)->Unit(benchmark::kMicrosecond);

}  // namespace
