#pragma once
// When the free (advertised) twin of an upgrade may be taken: the upgrade must have room for
// what the video grants. Checked when the button is drawn and again at the tap, before a video
// is asked for, so no video is watched for an upgrade that can no longer be given.
#include <optional>
#include <string>

#include "game/fleet/UpgradeRules.h"

namespace game {

class FreeUpgradeRules {
 public:
  static constexpr int kFreeTurrets = 2;  // a free Add Turret grants two

  // Nothing when the free upgrade can be granted now; otherwise why not, in words.
  static std::optional<std::string> WhyNot(HudAction action);
  static bool Allowed(HudAction action) { return !WhyNot(action); }
};

}  // namespace game
