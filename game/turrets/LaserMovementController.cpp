/*
 * Moves a carrier between two paths by reacting to its follower's events. A node pass takes it
 * from the circle onto the connected path, and reaching that path's end puts it back.
 * CurrentSpineIndex and the follower's wrap mode change together: 0 goes with looping, 1 with the
 * default mode. Turrets read the index to decide on waiting and aiming.
 */
#include "game/turrets/LaserMovementController.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/spline/SplineComputer.h"
#include "game/core/Brevant.h"
#include "game/turrets/SplineController.h"

namespace game {

LaserMovementController::LaserMovementController(engine::Ref<engine::GameObject> rayPoint,
                                                 engine::Ref<engine::GameObject> turretHolder)
    : RayPoint(std::move(rayPoint)), _turretHolder(std::move(turretHolder)) {}

void LaserMovementController::Awake() {
  engine::SplineFollower* follower = gameObject().GetComponent<engine::SplineFollower>();
  PlayerSplineFollower = follower ? follower->RefTo(follower) : engine::Ref<engine::SplineFollower>();
  if (!follower) engine::Log::Error("Carrier " + gameObject().name() + " has no route follower; it cannot move");
}

// Relies on Awake() having set the follower handle. The tokens are kept because OnDisable() needs
// them to unsubscribe.
void LaserMovementController::OnEnable() {
  engine::SplineFollower* follower = PlayerSplineFollower.Get();
  if (!follower) return;
  _nodeToken = follower->onNode.Subscribe(
      [this](const std::vector<engine::SplineNodePass>& passed) { OnNodePassed(passed); });
  _endToken = follower->onEndReached.Subscribe([this](double percent) { CheckIsSplineCompleted(percent); });
}

void LaserMovementController::OnDisable() {
  engine::SplineFollower* follower = PlayerSplineFollower.Get();
  if (!follower) return;
  follower->onNode.Unsubscribe(_nodeToken);
  follower->onEndReached.Unsubscribe(_endToken);
  _nodeToken = _endToken = 0;
}

void LaserMovementController::Start() {
  engine::SplineFollower* follower = PlayerSplineFollower.Get();
  if (follower && CurrentSpineIndex == 0) follower->wrapMode = engine::SplineWrapMode::Loop;
}

void LaserMovementController::OnNodePassed(const std::vector<engine::SplineNodePass>& passed) {
  // For 0.1 seconds after a switch further passes are ignored, so the junction cannot trigger a
  // second switch straight away. Only the first node passed and its first connection count.
  if (_isPassed || passed.empty()) return;
  engine::SplineNode* node = passed.front().node;
  if (!node || node->connections().empty() || !node->connections().front().computer) return;
  engine::SplineFollower* follower = PlayerSplineFollower.Get();
  if (!follower) return;
  CurrentSpineIndex = 1;
  follower->wrapMode = engine::SplineWrapMode::Default;
  // Copied: moving the follower may change the node lists of the step being reported.
  const engine::SplineNode::Connection to = node->connections().front();
  SwitchSpline(to);
  _isPassed = true;
  Brevant::WaitAndAction(*this, kJunctionGuardSeconds, [this] { _isPassed = false; });
}

void LaserMovementController::SwitchSpline(const engine::SplineNode::Connection& to) {
  engine::SplineFollower* follower = PlayerSplineFollower.Get();
  engine::SplineComputer* path = to.computer.Get();
  if (!follower || !path) return;
  follower->SetSpline(path);
  // The connected point's index is turned into a percent on the new path, so the carrier enters at
  // the junction wherever that point lies.
  follower->SetPercent(follower->ClipPercent(path->GetPointPercent(to.pointIndex)), false);
  follower->Rebuild();
}

void LaserMovementController::CheckIsSplineCompleted(double) {
  // An end reached on the circle is ignored; only a ride on the other path leads back.
  if (CurrentSpineIndex != 1) return;
  engine::SplineFollower* follower = PlayerSplineFollower.Get();
  SplineController* routes = SplineController::Instance();
  engine::SplineComputer* circle = routes ? routes->CircularSpline.Get() : nullptr;
  if (!follower || !circle) return;
  follower->SetSpline(circle);
  // At 0.01 the carrier is just past the circle's start. With the index back at 0 it falls within
  // the first 0.2, so it holds back waiting turrets again.
  follower->SetPercent(kCircleReentryPercent, false);
  follower->Rebuild();
  follower->wrapMode = engine::SplineWrapMode::Loop;
  CurrentSpineIndex = 0;
}

engine::Transform& LaserMovementController::turretHolder() const {
  // Without a holder, or once it has gone, the carrier's own transform stands in, so callers
  // always get a valid reference.
  if (engine::GameObject* holder = _turretHolder.Get()) return holder->transform();
  return transform();
}

engine::Transform* LaserMovementController::rayPoint() const {
  engine::GameObject* point = RayPoint.Get();
  return point ? &point->transform() : nullptr;
}

}  // namespace game
