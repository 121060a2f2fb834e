#pragma once
// Where the break displays sit and how big their pools start. The tower stands on the world's
// vertical axis from y = 0 (bricks at radius 1.1, outer face 1.15); the shredder lies under it,
// low enough that the coins it pops near the axis show below the tower's base from the camera
// at (0, 7.5, -30), high enough that they show above the upgrade panel. The layers are the
// project's layer set-up.
#include <glm/vec3.hpp>

namespace content {

struct DestructionTuning {
  // Pools: enough for a busy tower; a dry pool grows by itself and keeps what it made.
  static constexpr int kShredderBurstPoolSize = 64;
  static constexpr int kRopeBurstPoolSize = 24;
  static constexpr int kCoinPoolSize = 24;
  static constexpr int kIncomePopUps = 3;

  // Burst cubes.
  static constexpr float kCubeSize = 0.16f;
  static constexpr float kChipSize = 0.12f;
  static constexpr float kRopePieceMass = 0.05f;  // what a piece weighs on the rope

  // Shredder: a platform whose top is the ground, and a pit under the tower whose air is the mouth.
  static constexpr float kGroundTop = -1.2f;
  static constexpr float kGroundHalfSize = 7.f;
  static constexpr float kMouthHalfWidth = 1.7f;
  static constexpr float kMouthTop = -0.75f;  // low enough that a falling cube has left the pit
  static constexpr float kPlatformOuterRadius = 4.8f;
  static constexpr float kPitRadius = 1.7f;

  // Rope variant: a rope hanging in the plane the rope bursts' pieces jump to, just under the tower.
  static constexpr float kRopeHeight = -0.3f;
  static constexpr float kRopePlaneZ = -1.5f;
  static constexpr float kRopeHalfSpan = 2.6f;
  static constexpr int kRopeLinks = 20;
  // The rope's length at stretching scale 1: at the calm 0.4 it sags a little, at 0.35 it is taut.
  static constexpr float kRopeLength = 2.f * kRopeHalfSpan / 0.38f;
  static constexpr float kRopeTearStrain = 0.02f;
  static constexpr float kCatchFloorHeight = -12.f;  // where pieces that miss the rope come to rest

  // Income pop-ups fall back to this place when no carrier is marked.
  static inline const glm::vec3 kPopUpFallback{2.2f, 1.f, -1.5f};
};

}  // namespace content
