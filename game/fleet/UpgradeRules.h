#pragma once
// When each HUD action may be taken: the enabling rules of the four paid upgrade buttons and
// the two map buttons, as the HUD applies them. The HUD greys its buttons with them; the
// automation and the autoplay bot go through Perform, which refuses with the reason.
#include <optional>
#include <string>
#include <string_view>

namespace game {

enum class HudAction { AddTurret, AddRoute, Merge, Income, NextMap, PreviousMap };

class UpgradeRules {
 public:
  static constexpr int kLastMapWithNextButton = 10;

  // Nothing when the action is allowed now; otherwise why not, in words.
  static std::optional<std::string> WhyNot(HudAction action);
  static bool Allowed(HudAction action) { return !WhyNot(action); }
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
