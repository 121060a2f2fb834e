#pragma once
// One floor of the tower: a ring of bricks (its direct children, each with a mesh renderer
// and a collider on the brick layer). It tilts its bricks a little once, breaks a brick when
// a bullet, a tap or a skill asks, counts the broken ones, hands itself to the tower when
// the last one breaks, and slides down one floor height when a floor below is recycled.
//
// Callers find the floor of a brick with brick.gameObject().GetComponentInParent<TowerFloorController>().
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace game {

class TowerController;

class TowerFloorController : public engine::Component {
 public:
  static constexpr float kFloorHeight = 0.3f;
  static constexpr float kSlideSeconds = 0.5f;

  void Start() override;

  // Breaks one of this floor's bricks; laserLevel is the level value of whatever broke it.
  // Ignored while the floor is being recycled, and for a brick that is already broken or
  // is not one of this floor's bricks.
  void BreakBrick(engine::Transform& brick, float laserLevel);
  // Takes the bricks out of play and slides the floor one place down.
  void RePosBricks();
  void RePosDelayed();

  int counterBrokenBrick() const { return _counterBrokenBrick; }
  int childCount() const { return _childCount; }
  float targetYPos() const { return _targetYPos; }
  bool isFloorDowning() const { return _isFloorDowning; }

 private:
  friend class TowerController;

  // The first-frame set-up; also run on first use if a break or a slide comes earlier.
  void Initialise();
  void SetBricksCollidable(bool collidable);

  std::vector<engine::Ref<engine::Collider>> _allBricks;
  engine::Ref<TowerController> _towerController;
  bool _isFloorDowning = false;
  int _counterBrokenBrick = 0;
  int _childCount = 0;
  float _targetYPos = 0;
  bool _initialised = false;
};

}  // namespace game
