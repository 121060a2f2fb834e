#pragma once
// When each HUD action may be taken: the enabling rules of the four paid upgrade buttons and
// the two map buttons. The HUD draws its upgrade buttons from Judge; the automation and the
// autoplay bot go through Perform, which refuses with the reason.
#include <optional>
#include <string>
#include <string_view>

#include "game/core/GlobalPersistData.h"

namespace game {

enum class HudAction { AddTurret, AddRoute, Merge, Income, NextMap, PreviousMap };

// Why an action stands as it does now.
enum class Standing { Affordable, TooPoor, AtCap, RouteLocked, Unavailable };

class UpgradeRules {
 public:
  // The standing of a paid upgrade by the level record, the prices and the roster alone
  // (Unavailable: no prices yet, or a merge with nothing to merge or one running).
  static Standing Judge(HudAction action);
  // Whether the upgrade's free twin has room to give what it gives (two turrets for the
  // add-turret, one level for the others, a group that may merge for the merge).
  static bool FreeTwinFits(HudAction action);
  static constexpr int kFreeTurrets = 2;  // what a free add-turret grants
  // Nothing when the free twin can be granted now (checked again at the tap, before a video is
  // asked for); otherwise why not, in words. A route-locked merge has no free twin.
  static std::optional<std::string> WhyNotFree(HudAction action);

  static constexpr int kLastMapWithNextButton = GlobalPersistData::kLastMap;

  // Nothing when the action is allowed now; otherwise why not, in words.
  static std::optional<std::string> WhyNot(HudAction action);
  // The same without the words (no allocation: asked at every income change).
  static bool Allowed(HudAction action);
  // The money the action costs now (0 for moves between maps already bought).
  static float Price(HudAction action);
  // Carries the action out, if allowed, through the operations the HUD buttons call.
  // Returns the refusal (and does nothing) when it is not allowed.
  static std::optional<std::string> Perform(HudAction action);

  // "add_turret", "add_route", "merge", "income", "next_map", "previous_map".
  static const char* Name(HudAction action);
  static std::optional<HudAction> FromName(std::string_view name);
};

}  // namespace game
