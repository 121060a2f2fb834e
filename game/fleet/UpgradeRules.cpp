/*
 * Answers three questions about the HUD actions (may it be taken, what does it cost, why not) and
 * carries out those allowed. Judge weighs caps, routes and money for the four upgrades; RefusalOf
 * adds the checks on the managers and the map moves. WhyNot puts that refusal into words, Allowed
 * only asks whether there is one, and Perform acts once WhyNot has nothing to say. The free offers
 * take their own path through FreeTwinFits and WhyNotFree, where money does not count. No result
 * is kept between calls: money, levels and prices are read afresh from the game's managers.
 */
#include "game/fleet/UpgradeRules.h"

#include <array>

#include "engine/scene/SceneManager.h"
#include "game/core/Brevant.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalPersistData.h"
#include "game/core/LevelPersistData.h"
#include "game/core/RemoteManager.h"
#include "game/fleet/IncrementalManager.h"
#include "game/fleet/LevelManager.h"

namespace game {
namespace {
// FromName searches this list, so an action missing here could not be found by its name.
constexpr std::array kAllActions{HudAction::AddTurret, HudAction::AddRoute, HudAction::Merge,
                                 HudAction::Income,    HudAction::NextMap,  HudAction::PreviousMap};

std::string Money(float v) { return Brevant::AbbrevationUtility::AbbreviateNumber(v, "F0"); }

// Must use the same comparison as Unaffordable. If the two differed, WhyNot could return nothing
// for an action that Allowed refuses.
std::optional<std::string> Afford(float price) {
  const float money = GlobalPersistData::Instance().CurrentMoney;
  if (money >= price) return std::nullopt;
  return "not enough money (" + Money(money) + " of " + Money(price) + ")";
}

// True when the player has gone back: on map 3 with map 5 reached, the next map is already bought.
// On map 5 itself it is false and the next one has a price.
bool OnEarlierMap() {
  const GlobalPersistData& g = GlobalPersistData::Instance();
  return g.CurrentLevel < g.MaxReachedLevel;
}

// A map change mid-merge would leave with the three turrets out of the roster.
constexpr const char* kMergeRunning = "a merge is running: the map can change once it is done";

// These four are carried out by the IncrementalManager, so RefusalOf demands one for them; the map
// moves do without it.
bool IsUpgrade(HudAction action) {
  return action == HudAction::AddTurret || action == HudAction::AddRoute || action == HudAction::Merge ||
         action == HudAction::Income;
}

// Searches the scene at each call and may give null, so callers test the result or rely on
// RefusalOf having done so.
IncrementalManager* Upgrades() { return engine::SceneManager::Get().FindObjectOfType<IncrementalManager>(); }
}  // namespace

const char* UpgradeRules::Name(HudAction action) {
  switch (action) {
    case HudAction::AddTurret: return "add_turret";
    case HudAction::AddRoute: return "add_route";
    case HudAction::Merge: return "merge";
    case HudAction::Income: return "income";
    case HudAction::NextMap: return "next_map";
    case HudAction::PreviousMap: return "previous_map";
  }
  return "";
}

// The match is exact, including case: "merge" is found, "Merge" is not.
std::optional<HudAction> UpgradeRules::FromName(std::string_view name) {
  for (HudAction action : kAllActions)
    if (name == Name(action)) return action;
  return std::nullopt;
}

float UpgradeRules::Price(HudAction action) {
  RemoteManager* remote = RemoteManager::Instance();
  // Zero here means that no prices are available, not that the action is free; ask Allowed before
  // acting on it.
  if (!remote) return 0;
  switch (action) {
    case HudAction::AddTurret: return remote->LaserUpgradeCost;
    case HudAction::AddRoute: return remote->RouteUpgradeCost;
    case HudAction::Merge: return remote->MergeUpgradeCost;
    case HudAction::Income: return remote->IncomeUpgradeCost;
    case HudAction::NextMap: return OnEarlierMap() ? 0.f : remote->NextMapCost;
    case HudAction::PreviousMap: return 0;
  }
  return 0;
}

// The cap is tested before the money, so a maxed upgrade reads AtCap however poor the player is.
// With 6 turrets of 6 and no money the answer is AtCap, not TooPoor.
Standing UpgradeRules::Judge(HudAction action) {
  const RemoteManager* remote = RemoteManager::Instance();
  if (!remote) return Standing::Unavailable;
  const LevelPersistData& level = LevelPersistData::Instance();
  const float money = GlobalPersistData::Instance().CurrentMoney;
  // Having exactly the price is enough.
  auto afford = [money](float price) { return money >= price ? Standing::Affordable : Standing::TooPoor; };
  switch (action) {
    case HudAction::AddTurret:
      return level.LaserCount >= level.MaxLaserCountLevel ? Standing::AtCap : afford(remote->LaserUpgradeCost);
    case HudAction::AddRoute:
      return level.RouteCount >= level.MaxRouteLevel ? Standing::AtCap : afford(remote->RouteUpgradeCost);
    case HudAction::Income:
      return level.IncomeLevel >= level.MaxIncomeLevel ? Standing::AtCap : afford(remote->IncomeUpgradeCost);
    case HudAction::Merge: {
      const LevelManager* levels = LevelManager::Instance();
      // A running merge and a missing LevelManager give the same standing, so callers that need to
      // tell them apart ask isMerging themselves.
      if (!levels || levels->isMerging()) return Standing::Unavailable;
      if (!levels->ShouldMergeButtonActive) return levels->IsRouteLock ? Standing::RouteLocked : Standing::Unavailable;
      return afford(remote->MergeUpgradeCost);
    }
    // Map moves are not judged here; RefusalOf applies their rules directly.
    case HudAction::NextMap:
    case HudAction::PreviousMap:
      break;
  }
  return Standing::Unavailable;
}

bool UpgradeRules::FreeTwinFits(HudAction action) {
  const LevelPersistData& level = LevelPersistData::Instance();
  switch (action) {
    // Room for both granted turrets is needed: with a cap of 10 the free twin fits at 8 but not at
    // 9, where the paid single turret is still allowed.
    case HudAction::AddTurret: return level.LaserCount <= level.MaxLaserCountLevel - kFreeTurrets;
    case HudAction::AddRoute: return level.RouteCount < level.MaxRouteLevel;
    case HudAction::Income: return level.IncomeLevel < level.MaxIncomeLevel;
    case HudAction::Merge: {
      // A free merge needs three to merge and the routes for it, like a paid one.
      const Standing standing = Judge(action);
      // TooPoor passes as well, because the free merge costs no money.
      return standing == Standing::Affordable || standing == Standing::TooPoor;
    }
    default: {
      // A merge blocked by missing routes would show a video for nothing.
      const Standing standing = Judge(action);
      // Judge answers Unavailable for the two map moves, which are what gets here, so the result
      // is false.
      return standing != Standing::Unavailable && standing != Standing::RouteLocked;
    }
  }
}

std::optional<std::string> UpgradeRules::WhyNotFree(HudAction action) {
  LevelManager* levels = LevelManager::Instance();
  if (!RemoteManager::Instance() || !levels || !Upgrades()) return "no map is being played";
  switch (action) {
    case HudAction::AddTurret:
      if (!FreeTwinFits(action)) return "MAX TURRET: no room for two more turrets";
      return std::nullopt;
    case HudAction::AddRoute:
      if (!FreeTwinFits(action)) return "MAX ROUTE";
      return std::nullopt;
    case HudAction::Income:
      if (!FreeTwinFits(action)) return "MAX INCOME";
      return std::nullopt;
    case HudAction::Merge:
      // Prices and LevelManager were checked above, so Unavailable can now only mean a running
      // merge or nothing to merge.
      switch (Judge(action)) {
        case Standing::RouteLocked: return "Route Needed: the merge needs more routes";
        case Standing::Unavailable:
          return levels->isMerging() ? "a merge is running" : "no three turrets of one level to merge";
        // Affordable and TooPoor both end here: a lack of money does not stop a free merge.
        default: return std::nullopt;
      }
    case HudAction::NextMap:
    case HudAction::PreviousMap: break;
  }
  return "no free offer for this action";
}

namespace {

// A refusal without its words: a fixed reason, or a price the player cannot pay. Allowed is
// asked every time the income changes, so the money text is only made for WhyNot.
struct Refusal {
  Refusal(const char* fixed) : reason(fixed) {}  // implicit: the reasons below are plain texts
  // Explicit, so that a bare number cannot turn into a refusal by accident.
  explicit Refusal(float unpaid) : price(unpaid) {}
  // Not owned: it must point to text that outlives the refusal, such as a literal. When it is
  // null, price holds the reason.
  const char* reason = nullptr;
  float price = 0;
};

std::optional<Refusal> Unaffordable(float price) {
  if (GlobalPersistData::Instance().CurrentMoney >= price) return std::nullopt;
  return Refusal(price);
}

// The order decides which reason the player hears: missing managers first, then caps, locks and
// running merges, and money last.
std::optional<Refusal> RefusalOf(HudAction action) {
  RemoteManager* remote = RemoteManager::Instance();
  LevelManager* levels = LevelManager::Instance();
  // Also guards the pointers used below and the GameManager that Perform uses without a check of
  // its own.
  if (!remote || !levels || !GameManager::Instance()) return "no map is being played";
  if (IsUpgrade(action) && !Upgrades()) return "this map has no upgrades";
  const GlobalPersistData& global = GlobalPersistData::Instance();
  const Standing standing = UpgradeRules::Judge(action);
  switch (action) {
    case HudAction::AddTurret:
      if (standing == Standing::AtCap) return "MAX TURRET: buy a route for room";
      return Unaffordable(remote->LaserUpgradeCost);
    case HudAction::AddRoute:
      if (standing == Standing::AtCap) return "MAX ROUTE";
      return Unaffordable(remote->RouteUpgradeCost);
    case HudAction::Income:
      if (standing == Standing::AtCap) return "MAX INCOME";
      return Unaffordable(remote->IncomeUpgradeCost);
    case HudAction::Merge:
      // Asked before the standing, since Judge reports a running merge as Unavailable and the text
      // for that would be the wrong one.
      if (levels->isMerging()) return "a merge is running";
      if (standing == Standing::RouteLocked) return "Route Needed: the merge needs more routes";
      if (standing == Standing::Unavailable) return "no three turrets of one level to merge";
      return Unaffordable(remote->MergeUpgradeCost);
    case HudAction::NextMap:
      if (global.CurrentLevel >= UpgradeRules::kLastMapWithNextButton) return "the last map has no next map";
      if (levels->isMerging()) return kMergeRunning;
      // A map already reached costs nothing, so money is not looked at. On the furthest map the
      // price applies.
      if (OnEarlierMap()) return std::nullopt;
      return Unaffordable(remote->NextMapCost);
    case HudAction::PreviousMap:
      // Maps count from 1, so going back needs at least map 2.
      if (global.CurrentLevel < 2 || global.MaxReachedLevel < 2) return "this is the first map";
      // Going back is free, yet it still waits for the merge.
      if (levels->isMerging()) return kMergeRunning;
      return std::nullopt;
  }
  return "unknown action";
}

}  // namespace

std::optional<std::string> UpgradeRules::WhyNot(HudAction action) {
  const std::optional<Refusal> refusal = RefusalOf(action);
  if (!refusal) return std::nullopt;
  // A fixed reason is copied into a string here; a price refusal gets its money text from Afford.
  if (refusal->reason) return refusal->reason;
  return Afford(refusal->price);
}

bool UpgradeRules::Allowed(HudAction action) { return !RefusalOf(action); }

std::optional<std::string> UpgradeRules::Perform(HudAction action) {
  // Past this line the manager that the chosen case uses is known to exist. For a map move
  // upgrades may be null, but those cases do not touch it.
  if (auto refusal = WhyNot(action)) return refusal;
  IncrementalManager* upgrades = Upgrades();
  GameManager* game = GameManager::Instance();
  switch (action) {
    case HudAction::AddTurret: upgrades->IncreaseLaserCount(false); break;
    case HudAction::AddRoute: upgrades->AddRoute(false); break;
    case HudAction::Merge: upgrades->Merge(false); break;
    case HudAction::Income: upgrades->IncreaseIncome(false); break;
    case HudAction::NextMap:
      // The same test as in Price and RefusalOf, so the free move and the bought one stay matched
      // to what was asked of the player. No money is taken in this function itself.
      if (OnEarlierMap())
        game->LoadNextLevel();
      else
        game->NextLevel();
      break;
    case HudAction::PreviousMap: game->LoadPreviousLevel(); break;
  }
  return std::nullopt;
}

}  // namespace game
