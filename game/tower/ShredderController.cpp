#include "game/tower/ShredderController.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/core/PhysicsLayers.h"
#include "game/tower/ExplosionPoolManagerAndroid.h"

namespace game {

void ShredderController::Start() {
  if (auto* pool = engine::SceneManager::Get().FindObjectOfType<ExplosionPoolManagerAndroid>())
    _poolManager = pool->RefTo(pool);
}

void ShredderController::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().layer() != PhysicsLayers::kBurstCube || gameObject().layer() != PhysicsLayers::kShredder) return;
  auto* burst = other.gameObject().GetComponentInParent<ExplodeObjectControllerAndroid>();
  if (!burst) return;
  burst->ShredIt(other.transform().position(), other.gameObject());
  if (ExplosionPoolManagerAndroid* pool = _poolManager.Get()) {
    pool->ReturnObject(burst);
    return;
  }
  // Without a pool the burst still leaves play, so its cubes do not pile up in the mouth.
  if (!_warnedNoPool) engine::Log::Warning("Shredder " + gameObject().name() + " found no burst pool");
  _warnedNoPool = true;
  burst->gameObject().SetActive(false);
}

void ShredderController::OnCollisionEnter(engine::Collision& collision) {
  engine::GameObject* cube = collision.gameObject;
  if (!cube || cube->layer() != PhysicsLayers::kBurstCube || gameObject().layer() != PhysicsLayers::kShredderGround) return;
  engine::Transform* parent = cube->transform().parent();
  if (!parent || !parent->gameObject().activeInHierarchy()) return;
  if (auto* burst = cube->GetComponentInParent<ExplodeObjectControllerAndroid>()) burst->OnGround();
}

}  // namespace game
