#pragma once
// The HUD side of the free upgrades: a tap on a free button asks for a rewarded video (kind
// Upgrade), and a video watched to its end grants the upgrade through its free path (no
// price, no price rise, no transaction). The rule is checked again at the tap, so a button
// that outlived its chance (a merge group gone, the turret slots full) shows no video.
#include "game/fleet/UpgradeRules.h"

namespace game {

class FreeUpgradeHandlers {
 public:
  // The rewarded id of an upgrade's free twin ("rw_freeIncrementalIncome", ...), or nullptr.
  static const char* RewardedId(HudAction action);
  // The free twin's button name ("free_add_turret", ...), for the log.
  static const char* ButtonName(HudAction action);

  // True when a video was started.
  static bool Display(HudAction action);
  static void UseReward(HudAction action);

  static bool DisplayIncrementalRewardedIncome() { return Display(HudAction::Income); }
  static bool DisplayIncrementalRewardedMerge() { return Display(HudAction::Merge); }
  static bool DisplayIncrementalRewardedAddTurret() { return Display(HudAction::AddTurret); }
  static bool DisplayIncrementalRewardedAddRoute() { return Display(HudAction::AddRoute); }
  static void UseIncomeIncrementalReward() { UseReward(HudAction::Income); }
  static void UseMergeIncrementalReward() { UseReward(HudAction::Merge); }
  static void UseAddTurretIncrementalReward() { UseReward(HudAction::AddTurret); }
  static void UseAddRouteIncrementalReward() { UseReward(HudAction::AddRoute); }
};

}  // namespace game
