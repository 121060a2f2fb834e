#pragma once
// How a bot chooses what to buy, from what the economy offers now. The same choice drives the
// autoplay bot in the full game and the fast economy model, so both play one policy.
#include <array>
#include <optional>
#include <string>

#include "game/fleet/UpgradeRules.h"

namespace design {

// One purchase as the bot sees it: may it be taken now (affordable, not at a cap) and its price.
// A next map that is no purchase (already bought, or none left) has price 0.
struct PurchaseOption {
  bool allowed = false;
  float price = 0;
};

// The purchases on offer, by action: add turret, add route, merge, income, next map.
struct EconomyView {
  float money = 0;
  std::array<PurchaseOption, 5> options{};

  PurchaseOption& operator[](game::HudAction a) { return options[static_cast<int>(a)]; }
  const PurchaseOption& operator[](game::HudAction a) const { return options[static_cast<int>(a)]; }
};

class BotPolicy {
 public:
  // greedy: the next map first, then a merge, then the cheapest upgrade (the default).
  // cheapest: the cheapest allowed purchase of all, the next map and merges included.
  // saver: saves for the next map. It buys the map as soon as it can; until then it buys the
  //   cheapest allowed upgrade or merge only while that price is at most kSaverShare of the
  //   money the map still needs. With no map to save for it plays greedy.
  enum class Kind { Greedy, Cheapest, Saver };
  static constexpr float kSaverShare = 0.1f;

  static std::optional<Kind> Parse(const std::string& name);
  static const char* Name(Kind kind);
  static std::string Names();  // for usage texts: "greedy|cheapest|saver"

  // The purchase to make now, or nothing to wait.
  static std::optional<game::HudAction> Choose(Kind kind, const EconomyView& view);
};

}  // namespace design
