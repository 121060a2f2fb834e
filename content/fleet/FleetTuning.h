#pragma once
// The fleet's scene values: where the routes run around the tower, how the pools are sized
// and where the merge animation plays. The tower stands on the world's vertical axis with
// bricks from y = 0 to about 12 at radius 1.1 (outer face 1.15); the routes keep the turrets
// well clear of it, and every aiming height meets bricks.
#include <glm/vec3.hpp>

namespace content {

struct FleetTuning {
  // Circle and spiral: radius 2.6 around the axis (the controller's _radius is the diameter).
  static constexpr float kRouteRadius = 2.6f;
  static constexpr float kRouteDiameter = kRouteRadius * 2.f;
  // Carriers ride at this height; aiming rays leave 1.03 higher (1.53 when searching upward),
  // so the circle aims at the floor from y 1.2.
  static constexpr float kRouteHeight = 0.3f;
  // Height per spiral turn: ten routes climb to y 10.3, aiming at y 11.3..11.8, under the top
  // floor, and a turn keeps clear of the turrets on the turn below.
  static constexpr float kSpiralStretch = 1.0f;
  // Seen from above the circle runs +z -> +x -> -z -> -x; the spiral must turn the same way.
  static constexpr bool kSpiralClockwise = true;

  // Merge circling and bonus-turret fly-in: in front of the tower, towards the camera.
  static inline const glm::vec3 kMergeHolderPosition{0.f, 4.f, -4.2f};
  static constexpr float kMergeRadius = 1.6f;
  // Radians per second at the start of the circling (it spins up twelvefold): slow enough
  // that the turrets, moving at 10 units a second, first keep to their circle.
  static constexpr float kMergeRotateSpeed = 4.f;

  // Bullets in flight at once in a busy scene; a dry pool grows by itself.
  static constexpr int kBulletPoolSize = 96;

  static constexpr int kTurretLevels = 8;
  static constexpr int kMaps = 3;
};

}  // namespace content
