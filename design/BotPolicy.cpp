/*
 * Turns a snapshot of prices and permissions into one purchase, or into nothing, which means wait.
 * Choose picks the function for the kind; the three share CheapestOf and MapOnSale and keep no
 * state between calls, so the same view gives the same answer.
 */
#include "design/BotPolicy.h"

namespace design {
using game::HudAction;

namespace {
constexpr std::array kUpgrades{HudAction::AddTurret, HudAction::AddRoute, HudAction::Income};
constexpr std::array kUpgradesAndMerge{HudAction::AddTurret, HudAction::AddRoute, HudAction::Merge,
                                       HudAction::Income};
// Parse and Names loop over this list, so a new kind is unknown to both until it is added here.
constexpr std::array kKinds{BotPolicy::Kind::Greedy, BotPolicy::Kind::Cheapest, BotPolicy::Kind::Saver};

// A map already bought costs nothing and is no purchase.
bool MapOnSale(const EconomyView& view) { return view[HudAction::NextMap].price > 0; }

// The comparison is strict, so on equal prices the action listed first wins: AddTurret before
// AddRoute.
template <class Actions>
std::optional<HudAction> CheapestOf(const EconomyView& view, const Actions& actions) {
  std::optional<HudAction> best;
  for (HudAction a : actions)
    if (view[a].allowed && (!best || view[a].price < view[*best].price)) best = a;
  return best;
}

std::optional<HudAction> Greedy(const EconomyView& view) {
  if (view[HudAction::NextMap].allowed && MapOnSale(view)) return HudAction::NextMap;
  if (view[HudAction::Merge].allowed) return HudAction::Merge;
  return CheapestOf(view, kUpgrades);
}

std::optional<HudAction> Cheapest(const EconomyView& view) {
  std::optional<HudAction> best = CheapestOf(view, kUpgradesAndMerge);
  const PurchaseOption& map = view[HudAction::NextMap];
  // On a tie the upgrade is kept, as the map must be strictly cheaper.
  if (map.allowed && MapOnSale(view) && (!best || map.price < view[*best].price)) best = HudAction::NextMap;
  return best;
}

std::optional<HudAction> Saver(const EconomyView& view) {
  if (!MapOnSale(view)) return Greedy(view);
  if (view[HudAction::NextMap].allowed) return HudAction::NextMap;
  // With a map at 1000 and 400 in hand, 600 is still needed, so purchases up to 60 pass and dearer
  // ones wait.
  const float stillNeeded = view[HudAction::NextMap].price - view.money;
  const std::optional<HudAction> best = CheapestOf(view, kUpgradesAndMerge);
  if (best && view[*best].price <= BotPolicy::kSaverShare * stillNeeded) return best;
  return std::nullopt;
}
}  // namespace

std::optional<BotPolicy::Kind> BotPolicy::Parse(const std::string& name) {
  for (Kind kind : kKinds)
    if (name == Name(kind)) return kind;
  return std::nullopt;
}

const char* BotPolicy::Name(Kind kind) {
  switch (kind) {
    case Kind::Greedy: return "greedy";
    case Kind::Cheapest: return "cheapest";
    case Kind::Saver: return "saver";
  }
  return "greedy";
}

std::string BotPolicy::Names() {
  std::string names;
  for (Kind kind : kKinds) names += (names.empty() ? "" : "|") + std::string(Name(kind));
  return names;
}

std::optional<HudAction> BotPolicy::Choose(Kind kind, const EconomyView& view) {
  switch (kind) {
    case Kind::Greedy: return Greedy(view);
    case Kind::Cheapest: return Cheapest(view);
    case Kind::Saver: return Saver(view);
  }
  return std::nullopt;
}

}  // namespace design
