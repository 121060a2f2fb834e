/*
 * Plays the full game headless with the bot and derives the economy model's rates from what it
 * sees. Three sources feed the result: counters compared around the bot's turn give the purchases,
 * money events give income steps and taps, and a check after each frame times merges and map
 * changes. The timings are gathered as histograms, and the most common value becomes the rate. A
 * rate that was never observed keeps the default it had in EconomyRates.
 */
#include "app/ModelCalibration.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "app/AutoplayBot.h"
#include "app/GameSession.h"
#include "engine/time/Time.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalPersistData.h"
#include "game/core/LevelPersistData.h"
#include "game/core/Wallet.h"
#include "game/fleet/LevelManager.h"

namespace app {
namespace {
using game::HudAction;

// The counters a purchase moves, read between frames.
struct Counters {
  int map = 0, turrets = 0, routes = 0, merges = 0, incomes = 0;
  float spent = 0;
  static Counters Now() {
    const game::LevelPersistData& level = game::LevelPersistData::Instance();
    return {game::GlobalPersistData::Instance().MaxReachedLevel, level.LaserCountLevel, level.RouteLevel,
            level.MergeLevel, level.IncomeLevel, game::Wallet::TotalSpent()};
  }
  std::optional<HudAction> Bought(const Counters& before) const {
    // Reports one action per comparison; if several counters have grown, the first test that holds
    // decides, with the map ahead of the rest.
    if (map > before.map) return HudAction::NextMap;
    if (turrets > before.turrets) return HudAction::AddTurret;
    if (routes > before.routes) return HudAction::AddRoute;
    if (merges > before.merges) return HudAction::Merge;
    if (incomes > before.incomes) return HudAction::Income;
    return std::nullopt;
  }
};

// Tells the income steps from the taps among the money's changes: a step earns exactly the
// rate it has just set.
class IncomeSteps {
 public:
  // The event holds this object's address until the destructor unsubscribes, which is why copying
  // is forbidden.
  IncomeSteps() { game::EventManager::OnMoneyChanged.Subscribe(this, &IncomeSteps::OnMoney); }
  ~IncomeSteps() { game::EventManager::OnMoneyChanged.Unsubscribe(this, &IncomeSteps::OnMoney); }
  IncomeSteps(const IncomeSteps&) = delete;
  IncomeSteps& operator=(const IncomeSteps&) = delete;
  std::vector<uint64_t> frames;
  std::vector<uint64_t> taps;
  int afterFirstTap = 0, doubled = 0;  // income steps after the first tap, and those paid double

 private:
  void OnMoney(float, float delta) {
    const game::LevelManager* levels = game::LevelManager::Instance();
    const game::GameManager* manager = game::GameManager::Instance();
    // Spending arrives as a negative change and is left out.
    if (!levels || delta <= 0) return;
    const float step = levels->IncomeRate + (manager ? manager->OtherLevelsIncomeRate : 0.f);
    // The tolerance is relative, as large amounts carry larger float errors: a step of 50 may be
    // off by 0.005. What does not match counts as a tap.
    if (std::fabs(delta - step) <= 1e-4f * step) {
      frames.push_back(engine::Time::frameCount());
      if (!taps.empty()) {
        ++afterFirstTap;
        // Adds 1 when the rate is above 1.5 times the plain one. With a default rate of 10 and a
        // multiplier of 1.2 the plain rate is 12 and the limit 18, so a doubled 24 counts and 12
        // does not.
        doubled += levels->IncomeRate > 1.5f * levels->DefaultIncomeRate * levels->IncomeRateMultiplier;
      }
    }
    else
      taps.push_back(engine::Time::frameCount());
  }
};

int MostCommon(const std::map<int, int>& counts, int fallback) {
  int best = fallback, seen = 0;
  for (const auto& [value, n] : counts)
    if (n > seen) best = value, seen = n;
  return best;
}
}  // namespace

FullGameRun ModelCalibration::Play(const LaunchOptions& launch) {
  LaunchOptions options = launch;
  options.headless = true;
  FullGameRun run;
  const int frames = static_cast<int>(std::llround(options.seconds.value_or(1800.0) * 60.0));
  GameSession session(options);
  // Declared after the session, so it subscribes once the first scene is loaded and unsubscribes
  // before the session is destroyed.
  IncomeSteps steps;
  AutoplayBot bot(AutoplayBot::ParseOffers(options.autoplayOffers), options.bot);

  struct Pending {
    HudAction action;
    uint64_t frame;
  };
  std::vector<Pending> pending;  // merges and map changes whose timing is still being measured
  std::map<int, int> joins, busy, mapChanges;
  int mergeJoinCount = 0;
  session.SetBeforeFrame([&](GameSession& s) {
    // Taken right before and after the bot's turn, so the difference is what the bot bought, at
    // the price it paid.
    const Counters before = Counters::Now();
    bot.BeforeFrame(s);
    const Counters after = Counters::Now();
    if (const auto action = after.Bought(before)) {
      const uint64_t frame = engine::Time::frameCount() + 1;  // the frame about to run
      run.purchases.push_back({engine::Time::timeAsDouble(), *action, after.spent - before.spent, before.map});
      if (*action == HudAction::Merge || *action == HudAction::NextMap) pending.push_back({*action, frame});
    }
  });

  for (int i = 0; i < frames && !session.quit(); ++i) {
    // Read before the frame and its hook, to notice below a drop that happens within this one
    // frame.
    const float laserCount = game::LevelPersistData::Instance().LaserCount;
    session.Frames(1);
    if (engine::Time::timeScale() == 0.f) ++run.frozenFrames;
    const uint64_t now = engine::Time::frameCount();
    const game::LevelManager* levels = game::LevelManager::Instance();
    for (auto it = pending.begin(); it != pending.end();) {
      // The frame of the purchase itself counts as 1: bought in frame 100 and looked at after
      // frame 103, this is 4.
      const int after = static_cast<int>(now - it->frame) + 1;
      bool done = false;
      if (it->action == HudAction::Merge) {
        // A merge's join shows as two turrets fewer within one frame. mergeJoinCount lets it be
        // recorded once, until the merge has ended.
        if (game::LevelPersistData::Instance().LaserCount == laserCount - 2 && mergeJoinCount == 0) {
          ++joins[after];
          mergeJoinCount = 1;
        }
        if (levels && !levels->isMerging()) {
          ++busy[after + 1];  // the merge button is judged again a frame later
          done = true;
          mergeJoinCount = 0;
        }
      } else if (!steps.frames.empty() && steps.frames.back() == now && after > 0) {
        // A map change is timed up to the first income step after it, without its own frame:
        // changed in frame 100 with a step in frame 160, after is 61 and 60 is recorded.
        ++mapChanges[after - 1];
        done = true;
      }
      it = done ? pending.erase(it) : it + 1;
    }
  }

  run.seconds = engine::Time::timeAsDouble();
  run.money = game::Wallet::Money();
  run.totalEarned = game::Wallet::TotalEarned();
  run.totalSpent = game::Wallet::TotalSpent();
  run.map = game::GlobalPersistData::Instance().CurrentLevel;
  run.bot = bot.Report();

  design::EconomyRates& r = run.rates;
  if (!steps.frames.empty()) r.firstIncomeFrame = static_cast<int>(steps.frames.front());
  std::map<int, int> gaps;
  // Income steps at frames 60, 120, 180 and 250 give the gaps 60, 60 and 70, and 60 is chosen, so
  // a single delay does not shift the rate.
  for (size_t i = 1; i < steps.frames.size(); ++i) ++gaps[static_cast<int>(steps.frames[i] - steps.frames[i - 1])];
  r.incomeStepFrames = MostCommon(gaps, r.incomeStepFrames);
  run.paidTaps = static_cast<int>(steps.taps.size());
  if (!steps.taps.empty()) {
    r.firstTapFrame = static_cast<int>(steps.taps.front());
    // Rounded to two decimals: 3500 taps in 1800 s give 1.94. Runs shorter than a second are
    // divided by 1, which also rules out a division by zero.
    r.tapsPerSecond = std::round(100.0 * run.paidTaps / std::max(1.0, run.seconds)) / 100.0;
  }
  if (steps.afterFirstTap > 0)
    r.doubledShare = std::round(1000.0 * steps.doubled / steps.afterFirstTap) / 1000.0;
  r.mergeJoinFrames = MostCommon(joins, r.mergeJoinFrames);
  r.mergeBusyFrames = MostCommon(busy, r.mergeBusyFrames);
  r.mapChangeFrames = MostCommon(mapChanges, r.mapChangeFrames);
  // Quit comes last, after the results have been read from the live game.
  session.Quit();
  return run;
}

}  // namespace app
