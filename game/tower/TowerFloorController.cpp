#include "game/tower/TowerFloorController.h"

#include <glm/glm.hpp>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "game/core/EventManager.h"
#include "game/tower/TowerController.h"

namespace game {

void TowerFloorController::Start() { Initialise(); }

void TowerFloorController::Initialise() {
  if (_initialised) return;
  _initialised = true;
  _childCount = transform().childCount();

  std::vector<engine::Collider*> colliders;
  gameObject().GetComponentsInChildren<engine::Collider>(colliders);
  _allBricks.clear();
  _allBricks.reserve(colliders.size());
  for (engine::Collider* c : colliders) _allBricks.push_back(c->RefTo(c));

  if (auto* tower = gameObject().GetComponentInParent<TowerController>()) _towerController = tower->RefTo(tower);

  // A slight tilt per brick, drawn once: y first, then x.
  for (engine::Collider* c : colliders) {
    const int y = engine::Random::Range(-8, 8);
    const int x = engine::Random::Range(-10, 10);
    c->transform().SetLocalRotation(engine::Euler(glm::vec3(static_cast<float>(x), static_cast<float>(y), 0.f)));
  }

  if (_targetYPos == 0) _targetYPos = transform().localPosition().y;
}

void TowerFloorController::BreakBrick(engine::Transform& brick, float laserLevel) {
  if (_isFloorDowning) return;
  Initialise();
  if (brick.parent() != &transform()) {
    engine::Log::Warning("BreakBrick: " + brick.gameObject().name() + " is not a brick of floor " +
                         gameObject().name() + "; ignored");
    return;
  }
  // Two hits on one brick (a second volley at a reserved brick) must count once.
  if (!brick.gameObject().activeSelf()) return;

  const glm::vec3 brickPosition = brick.position();
  const glm::vec3 floorPosition = transform().position();
  // The vertical part is the brick's own height, so bursts fly up more the higher the floor.
  glm::vec3 direction(brickPosition.x - floorPosition.x, brickPosition.y, brickPosition.z - floorPosition.z);
  const float length = glm::length(direction);
  direction = length > 1e-5f ? direction / length : glm::vec3(0.f);

  if (!EventManager::OnBrickParticlePlayer.empty()) {
    const auto* renderer = brick.gameObject().GetComponent<engine::MeshRenderer>();
    EventManager::OnBrickParticlePlayer.Raise(brickPosition, renderer ? &renderer->material() : nullptr, direction,
                                              laserLevel);
  }

  ++_counterBrokenBrick;
  brick.gameObject().SetActive(false);

  if (_counterBrokenBrick == _childCount) {
    if (TowerController* tower = _towerController.Get())
      tower->RePosTower(*this);
    else
      engine::Log::Error("Floor " + gameObject().name() + " emptied outside a tower; it stays empty");
  }
}

void TowerFloorController::RePosBricks() {
  Initialise();
  SetBricksCollidable(false);  // no aiming, hitting or tapping while the floor moves
  RePosDelayed();
}

void TowerFloorController::RePosDelayed() {
  _targetYPos -= kFloorHeight;
  // From the previous target, not the current height: an interrupted slide still ends in place.
  engine::TweenManager::Get().KillTweensOf(gameObject());
  engine::Tweens::LocalMoveY(transform(), _targetYPos, kSlideSeconds)
      .SetEase(engine::Ease::OutBounce)
      .OnComplete([this] { SetBricksCollidable(true); });
  _isFloorDowning = false;
}

void TowerFloorController::SetBricksCollidable(bool collidable) {
  for (auto& brick : _allBricks)
    if (engine::Collider* c = brick.Get()) c->SetEnabled(collidable);
}

}  // namespace game
