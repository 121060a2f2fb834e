/*
 * Gathers the HUD's palette and the button faces that are needed in more than one place or swapped
 * later. The face functions build a new Sprite on each call, so callers can store or alter their
 * own. Several colours serve more than one widget, so a change here can reach further than the
 * name suggests.
 */
#pragma once
// The HUD's colours and faces: bright, saturated buttons with dark outlined text over the sky.
#include "engine/render/Color.h"
#include "engine/ui/Sprite.h"

namespace content {

class HudStyle {
 public:
  static constexpr engine::Color kTurretBlue{0.16f, 0.58f, 1.f, 1.f};
  static constexpr engine::Color kRoutePurple{0.62f, 0.38f, 1.f, 1.f};
  static constexpr engine::Color kMergeOrange{1.f, 0.56f, 0.1f, 1.f};
  // Also colours the lock badge, the leaderboard's close button and its rank badge.
  static constexpr engine::Color kMergeRed{0.96f, 0.22f, 0.3f, 1.f};
  static constexpr engine::Color kIncomeGreen{0.16f, 0.8f, 0.42f, 1.f};
  static constexpr engine::Color kFreePink{1.f, 0.27f, 0.62f, 1.f};
  static constexpr engine::Color kGold{1.f, 0.78f, 0.12f, 1.f};
  static constexpr engine::Color kLockedSlate{0.46f, 0.5f, 0.64f, 1.f};
  static constexpr engine::Color kBackTeal{0.12f, 0.74f, 0.86f, 1.f};
  static constexpr engine::Color kNavy{0.1f, 0.11f, 0.27f, 1.f};
  // The upgrade panel's backing repeats this red, green and blue at alpha 0.42 in its own code, so
  // it does not follow a change here.
  static constexpr engine::Color kPill{0.09f, 0.1f, 0.26f, 0.78f};
  static constexpr engine::Color kInset{0.f, 0.f, 0.1f, 0.28f};
  static constexpr engine::Color kDim{0.02f, 0.02f, 0.08f, 0.62f};
  static constexpr engine::Color kCard{1.f, 1.f, 1.f, 1.f};
  static constexpr engine::Color kInk{0.14f, 0.13f, 0.3f, 1.f};
  static constexpr engine::Color kRateGreen{0.55f, 1.f, 0.45f, 1.f};
  static constexpr engine::Color kWhite{1.f, 1.f, 1.f, 1.f};

  static engine::Sprite UpgradeFace(const char* name, engine::Color color) {
    return engine::Sprite::Button(name, color, 26.f);
  }
  static engine::Sprite NextMapUnlocked() { return engine::Sprite::Button("next_map_unlocked", kGold, 24.f); }
  static engine::Sprite NextMapLocked() { return engine::Sprite::Button("next_map_locked", kLockedSlate, 24.f); }
  static engine::Sprite MergeStandard() { return UpgradeFace("merge_standard", kMergeOrange); }
  static engine::Sprite MergeRouteBlocked() { return UpgradeFace("merge_route_blocked", kMergeRed); }
};

}  // namespace content
