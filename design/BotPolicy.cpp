#include "design/BotPolicy.h"

namespace design {
using game::HudAction;

namespace {
constexpr std::array kUpgrades{HudAction::AddTurret, HudAction::AddRoute, HudAction::Income};

std::optional<HudAction> CheapestAllowed(const EconomyView& view) {
  std::optional<HudAction> best;
  for (HudAction a : kUpgrades)
    if (view[a].allowed && (!best || view[a].price < view[*best].price)) best = a;
  return best;
}

std::optional<HudAction> Greedy(const EconomyView& view) {
  // A map already bought costs nothing and is no purchase.
  if (view[HudAction::NextMap].allowed && view[HudAction::NextMap].price > 0) return HudAction::NextMap;
  if (view[HudAction::Merge].allowed) return HudAction::Merge;
  return CheapestAllowed(view);
}
}  // namespace

std::optional<BotPolicy::Kind> BotPolicy::Parse(const std::string& name) {
  if (name == "greedy") return Kind::Greedy;
  return std::nullopt;
}

const char* BotPolicy::Name(Kind kind) {
  switch (kind) {
    case Kind::Greedy: return "greedy";
  }
  return "greedy";
}

std::string BotPolicy::Names() { return "greedy"; }

std::optional<HudAction> BotPolicy::Choose(Kind kind, const EconomyView& view) {
  switch (kind) {
    case Kind::Greedy: return Greedy(view);
  }
  return std::nullopt;
}

}  // namespace design
