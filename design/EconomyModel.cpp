/*
 * Replays the economy frame by frame on plain counters. Frame advances the clock, lets the policy
 * buy, ends a due merge, then pays taps and income. Purchases from the policy and from outside
 * both pass through Perform, which checks View and then lets Buy change money, prices, counters
 * and milestones. Buy schedules later events as frame numbers that Frame compares with the clock
 * for equality, so these must lie ahead of the current frame. Prices and counters start afresh on
 * each map, while money, the next map's price and the stored rates carry over.
 */
#include "design/EconomyModel.h"

#include <algorithm>
#include <cmath>

#include "game/fleet/IncrementalManager.h"
#include "game/fleet/LevelManager.h"

namespace design {
using game::HudAction;

namespace {
constexpr int kUpgrades = 4;  // AddTurret, AddRoute, Merge, Income: the first four actions
int Slot(HudAction a) { return static_cast<int>(a); }
}  // namespace

EconomyModel::EconomyModel(EconomyConfig config, EconomyRates rates, std::optional<BotPolicy::Kind> policy)
    : _config(std::move(config)), _rates(rates), _policy(policy) {
  _nextMapCost = _config.Map(1).nextMapCost;
  _frame = 0;
  _nextIncomeFrame = _rates.firstIncomeFrame;
  StartMap();
}

// Reads _map and _storedRate, so both must be up to date before the call. The other maps' rate is
// summed once here, as it cannot change during the visit; maps not yet left add 0.
void EconomyModel::StartMap() {
  _record = _config.FreshRecord();
  _price = _config.Map(_map).startPrice;
  _levels.fill(0);
  _levels[1] = 1;  // a new map starts with one level-1 turret
  _mapReached[Index(_map)] = time();
  _otherMapsRate = 0;
  for (int m = 1; m <= kMaps; ++m)
    if (m != _map) _otherMapsRate += _storedRate[Index(m)];
}

int EconomyModel::turretCount() const {
  int n = 0;
  for (int c : _levels) n += c;
  return n;
}

int EconomyModel::TopLevel() const {
  for (int level = kTopLevel; level >= 1; --level)
    if (_levels[level] > 0) return level;
  return 0;
}

// Each level or map multiplies income by the base: level 1 on map 1 gives 1, and level 3 on map 2
// gives the base to the power 3.
float EconomyModel::Power(int level) const {
  return std::pow(game::LevelManager::kIncomeBase, static_cast<float>(_map + level - 2));
}

int EconomyModel::MergeGroupLevel() const {
  for (int level = 1; level < kTopLevel; ++level)
    if (_levels[level] >= game::LevelManager::kTurretsPerMerge) return level;
  return 0;
}

bool EconomyModel::MergeAllowed() const {
  if (merging()) return false;
  const int level = MergeGroupLevel();
  if (level == 0) return false;
  const MapEconomy& e = _config.Map(_map);
  // Only the lowest group counts: a route-locked one hides any higher group.
  return !e.mergeNeedsRoutes || _record.RouteLevel >= e.routeLevelToMergeInto[static_cast<size_t>(level + 1)];
}

EconomyView EconomyModel::View() const {
  EconomyView view;
  view.money = static_cast<float>(_money);
  const float money = view.money;
  auto option = [money](bool room, float price) { return PurchaseOption{room && money >= price, price}; };
  view[HudAction::AddTurret] = option(_record.LaserCount < _record.MaxLaserCountLevel, _price[0]);
  view[HudAction::AddRoute] = option(_record.RouteCount < _record.MaxRouteLevel, _price[1]);
  view[HudAction::Merge] = option(MergeAllowed(), _price[2]);
  view[HudAction::Income] = option(_record.IncomeLevel < _record.MaxIncomeLevel, _price[3]);
  view[HudAction::NextMap] = option(_map < game::UpgradeRules::kLastMapWithNextButton && !merging(), _nextMapCost);
  return view;
}

void EconomyModel::Step() {
  for (int i = 0; i < EconomyRates::kFramesPerSecond; ++i) Frame();
}

void EconomyModel::Run(double seconds) {
  const int64_t frames = std::llround(seconds * EconomyRates::kFramesPerSecond);
  const int64_t whole = frames / EconomyRates::kFramesPerSecond;
  for (int64_t s = 0; s < whole; ++s) Step();
  for (int64_t f = whole * EconomyRates::kFramesPerSecond; f < frames; ++f) Frame();
}

// One 1/60 s frame in the full game's order: the bot's decision before the frame, then the
// merge's end, the frame's tap and its income step.
void EconomyModel::Frame() {
  ++_frame;
  if (_frame % _rates.decideEveryFrames == 0) Decide();
  if (_frame == _mergeJoinAt) {
    _levels[static_cast<size_t>(_mergeLevel)] += 1;
    // Three turrets became one. The count falls only now, so during the merge the three still take
    // up room under the turret cap.
    _record.LaserCount -= 2;
    _mergeJoinAt = -1;
  }
  if (_frame >= _rates.firstTapFrame) {
    // Fractions of a tap add up over frames: at 6 taps a second each frame adds 0.1, so a tap
    // falls on about every tenth frame.
    _tapCredit += _rates.tapsPerSecond / EconomyRates::kFramesPerSecond;
    if (_tapCredit >= 1) {
      _tapCredit -= 1;
      Tap();
    }
  }
  if (_frame == _nextIncomeFrame) IncomeStep();
}

void EconomyModel::Decide() {
  if (!_policy) return;
  if (const std::optional<HudAction> choice = BotPolicy::Choose(*_policy, View())) Perform(*choice);
}

float EconomyModel::price(HudAction action) const {
  if (action == HudAction::NextMap) return _nextMapCost;
  if (Slot(action) < kUpgrades) return _price[static_cast<size_t>(Slot(action))];
  return 0;
}

bool EconomyModel::Perform(HudAction action) {
  if (action != HudAction::NextMap && Slot(action) >= kUpgrades) return false;  // the model never goes back
  if (!View()[action].allowed) return false;
  Buy(action);
  return true;
}

void EconomyModel::Grow(int index, int& counter) {
  const MapEconomy& e = _config.Map(_map);
  // The counter is read before it goes up. With a start of 10, a step of 2 and a factor of 1,
  // counter 1 gives an increase of 10 and counter 2 gives 12.
  const float increase =
      (e.startIncrement[static_cast<size_t>(index)] +
       e.stepIncrement[static_cast<size_t>(index)] * static_cast<float>(counter - 1)) *
      e.costFactor;
  _price[static_cast<size_t>(index)] = game::IncrementalManager::GrownPrice(_price[static_cast<size_t>(index)], increase);
  counter += 1;
}

void EconomyModel::Buy(HudAction action) {
  const float price = this->price(action);
  // Logged before anything changes, so that a map purchase carries the map it was bought on.
  _purchases.push_back({time(), action, price, _map});
  _money -= price;
  _spent += price;
  const MapEconomy& e = _config.Map(_map);
  switch (action) {
    case HudAction::AddTurret:
      _levels[1] += 1;
      _record.LaserCount += 1;
      // LaserCountLevel counts purchases for the price and is left alone by merges, whereas
      // LaserCount drops with them and is what the cap limits.
      Grow(0, _record.LaserCountLevel);
      break;
    case HudAction::AddRoute:
      _record.MaxLaserCountLevel += game::IncrementalManager::kTurretsPerRoute;
      _record.RouteCount += 1;
      Grow(1, _record.RouteLevel);
      // Slot 11 is the last, so it takes the time of every route past the tenth.
      _route[Index(_map)][std::min<size_t>(static_cast<size_t>(_record.RouteCount), 11)] = time();
      break;
    case HudAction::Merge: {
      const int level = MergeGroupLevel();
      _levels[static_cast<size_t>(level)] -= game::LevelManager::kTurretsPerMerge;
      _mergeLevel = level + 1;
      // The join has to come before the busy time ends: otherwise a new merge or a map change
      // could be bought first and overwrite the pending level or reset the counts.
      _mergeJoinAt = _frame + _rates.mergeJoinFrames;
      _mergeBusyUntil = _frame + _rates.mergeBusyFrames;
      auto& first = _firstMerge[Index(_map)][static_cast<size_t>(_mergeLevel)];
      if (!first) first = time();
      _record.MergeCount += 1;
      Grow(2, _record.MergeLevel);
      break;
    }
    case HudAction::Income:
      _record.Income += e.costFactor * game::IncrementalManager::kIncomeStep;
      Grow(3, _record.IncomeLevel);
      break;
    case HudAction::NextMap:
      // The map left behind keeps paying its base rate; the next price grows by its multiplier.
      _storedRate[Index(_map)] = _defaultIncomeRate;
      _nextMapCost *= e.nextMapMultiplier;
      _map += 1;
      StartMap();
      // Income pauses for the map change; this replaces the step that was pending on the old map.
      _nextIncomeFrame = _frame + _rates.mapChangeFrames;
      break;
    case HudAction::PreviousMap:
      break;
  }
}

void EconomyModel::Tap() {
  _lastTapFrame = _frame;
  const int top = TopLevel();
  // With no turret in play a tap pays 1; otherwise a 125th of one top turret's income per second.
  const float pay = top == 0 ? 1.f : Power(top - 1) * _record.Income / 25.f;
  _money += pay;
  _earned += pay;
}

void EconomyModel::IncomeStep() {
  float base = 0;
  for (int level = 1; level <= kTopLevel; ++level)
    if (_levels[level] > 0) base += static_cast<float>(_levels[level]) * Power(level) * _record.Income;
  _defaultIncomeRate = base;
  // A tap within the last half second keeps the turrets fast, which doubles the income; the
  // bot's taps leave gaps, so after its first tap the share of doubled steps is measured.
  const bool tapping = _lastTapFrame >= 0;
  // A share of 0.9 would pay 1.9 times the base on each step, an average in place of single
  // doubled steps. The other maps' rate is added afterwards and is not doubled.
  _incomeRate = tapping ? static_cast<float>(1.0 + _rates.doubledShare) * base : base;
  const float paid = _incomeRate + _otherMapsRate;
  _money += paid;
  _earned += paid;
  _nextIncomeFrame = _frame + _rates.incomeStepFrames;
}

}  // namespace design
