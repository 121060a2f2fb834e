#pragma once
// A turret carrier: the scene object whose route follower moves its turret around the tower.
// It laps the circle; each time it passes the junction it rides the spiral once from its
// first point to its end, then drops back onto the circle just after the junction.
//
// The follower faces the carrier along the route; the turret and the aiming point sit under
// the carrier's turret holder, a child turned a quarter turn so that it faces the tower. The
// holder is "the carrier" for everything that aims or flies: its forward points at the axis.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/spline/SplineEvent.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplineNode.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class LaserMovementController : public engine::Component {
 public:
  static constexpr float kJunctionGuardSeconds = 0.1f;
  static constexpr double kCircleReentryPercent = 0.01;

  LaserMovementController() = default;
  // rayPoint: the aiming point; turretHolder: where the turret sits (this object when null).
  LaserMovementController(engine::Ref<engine::GameObject> rayPoint, engine::Ref<engine::GameObject> turretHolder);

  bool ShouldFollowSpline = false;  // false while a new turret waits for room
  int CurrentSpineIndex = 0;        // 0 = circle, 1 = spiral
  engine::Ref<engine::SplineFollower> PlayerSplineFollower;
  engine::Ref<engine::GameObject> RayPoint;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  // The follower's node-passed event: takes the junction onto the spiral.
  void OnNodePassed(const std::vector<engine::SplineNodePass>& passed);
  void SwitchSpline(const engine::SplineNode::Connection& to);
  // The follower's end-reached event: back from the spiral's end onto the circle.
  void CheckIsSplineCompleted(double percent);

  // The placement the turret is a child of; it faces the tower.
  engine::Transform& turretHolder() const;
  engine::Transform* rayPoint() const;
  bool isPassed() const { return _isPassed; }

 private:
  bool _isPassed = false;
  engine::Ref<engine::GameObject> _turretHolder;
  using Token = engine::SplineEvent<double>::Token;
  Token _nodeToken = 0;
  Token _endToken = 0;
};

}  // namespace game
