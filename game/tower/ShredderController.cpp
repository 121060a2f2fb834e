/*
 * Links one shredder box to the burst debris and turns its contact reports into burst calls. Start
 * finds the pool and the debris system and joins; later enabling and disabling add and remove the
 * box. One class serves both parts: the object's own layer decides whether CubeEntered or
 * CubeTouched does anything.
 */
#include "game/tower/ShredderController.h"

#include "engine/physics/BoxCollider.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/core/PhysicsLayers.h"
#include "game/tower/BrickBurstDebris.h"
#include "game/tower/ExplosionPoolManagerAndroid.h"

namespace game {

void ShredderController::Start() {
  engine::SceneManager& scenes = engine::SceneManager::Get();
  if (auto* pool = scenes.FindObjectOfType<ExplosionPoolManagerAndroid>()) _poolManager = pool->RefTo(pool);
  if (auto* debris = scenes.FindObjectOfType<BrickBurstDebris>()) _debris = debris->RefTo(debris);
  _started = true;
  Join();
}

void ShredderController::OnEnable() {
  // The first OnEnable runs before Start, when the debris system is not known yet, so Start does
  // the first join.
  if (_started) Join();
}

void ShredderController::OnDisable() {
  if (BrickBurstDebris* debris = _debris.Get()) debris->RemovePart(*this);
}

void ShredderController::Join() {
  BrickBurstDebris* debris = _debris.Get();
  if (!debris) return;
  if (const auto* box = gameObject().GetComponent<engine::BoxCollider>()) debris->AddPart(*this, *box);
}

void ShredderController::CubeEntered(engine::GameObject& cube) {
  if (cube.layer() != PhysicsLayers::kBurstCube || gameObject().layer() != PhysicsLayers::kShredder) return;
  auto* burst = cube.GetComponentInParent<ExplodeObjectControllerAndroid>();
  if (!burst) return;
  // The coin has to come first: it needs the cube's position and colour while the burst is still
  // in play.
  burst->ShredIt(cube.transform().position(), cube);
  if (ExplosionPoolManagerAndroid* pool = _poolManager.Get()) {
    pool->ReturnObject(burst);
    return;
  }
  // Without a pool the burst still leaves play, so its cubes do not pile up in the mouth.
  if (!_warnedNoPool) engine::Log::Warning("Shredder " + gameObject().name() + " found no burst pool");
  _warnedNoPool = true;
  burst->gameObject().SetActive(false);
}

void ShredderController::CubeTouched(engine::GameObject& cube) {
  if (cube.layer() != PhysicsLayers::kBurstCube || gameObject().layer() != PhysicsLayers::kShredderGround) return;
  engine::Transform* parent = cube.transform().parent();
  // A cube whose parent is missing or inactive is skipped, so a burst already taken out of play is
  // not stopped again.
  if (!parent || !parent->gameObject().activeInHierarchy()) return;
  if (auto* burst = cube.GetComponentInParent<ExplodeObjectControllerAndroid>()) burst->OnGround();
}

}  // namespace game
