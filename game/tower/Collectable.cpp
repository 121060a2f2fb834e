#include "game/tower/Collectable.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/core/EventManager.h"
#include "game/core/PhysicsLayers.h"

namespace game {

// Destroying waits for the end of the frame: a second contact in the same step counts once.
void Collectable::OnTriggerEnter(engine::Collider& other) {
  if (_collected || other.gameObject().layer() != PhysicsLayers::kPlayer) return;
  _collected = true;
  if (!EventManager::OnCollectable.empty()) EventManager::OnCollectable.Raise();
  engine::GameObject::Destroy(&gameObject());
}

}  // namespace game
