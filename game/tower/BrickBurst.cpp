/*
 * Gathers a burst's bodies, meshes and trails in Awake, so that a spawn can still the cubes and
 * clear the trails without searching the hierarchy. References are resolved at every use, and a
 * part that is gone is skipped.
 */
#include "game/tower/BrickBurst.h"

#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/GlobalPersistData.h"
#include "game/core/LevelPersistData.h"

namespace game {

void BrickBurst::Awake() {
  std::vector<engine::Rigidbody*> bodies;
  gameObject().GetComponentsInChildren<engine::Rigidbody>(bodies, true);
  _rigidbodies.clear();
  for (size_t i = 0; i < bodies.size(); ++i) {
    _rigidbodies.push_back(bodies[i]->RefTo(bodies[i]));
    // Mesh i belongs to body i; bodies past kMaxCubes get no mesh entry, and a body without a
    // renderer leaves its entry unset.
    if (i < _cubeMeshes.size())
      if (auto* mesh = bodies[i]->gameObject().GetComponent<engine::MeshRenderer>()) _cubeMeshes[i] = mesh->RefTo(mesh);
  }
  std::vector<engine::TrailRenderer*> trails;
  gameObject().GetComponentsInChildren<engine::TrailRenderer>(trails, true);
  TrailRenderers.clear();
  for (auto* trail : trails) TrailRenderers.push_back(trail->RefTo(trail));
  _shouldSpawnCoin = true;
}

float BrickBurst::BreakValue(float laserLevel) {
  const float map = static_cast<float>(GlobalPersistData::Instance().CurrentLevel);
  // Laser level 2 on map 2 gives 5^(2 - 1 + 1) = 25 times the boosted income.
  return std::pow(5.f, laserLevel - 1.f + (map - 1.f)) * LevelPersistData::Instance().BoostedIncome();
}

void BrickBurst::StopCubes() {
  for (auto& body : _rigidbodies)
    if (engine::Rigidbody* b = body.Get()) {
      b->SetVelocity(glm::vec3(0.f));
      b->SetAngularVelocity(glm::vec3(0.f));
    }
}

void BrickBurst::ClearTrails() {
  for (auto& trail : TrailRenderers)
    if (engine::TrailRenderer* t = trail.Get()) t->Clear();
}

engine::MeshRenderer* BrickBurst::cubeMesh(int i) const {
  return i >= 0 && i < kMaxCubes ? _cubeMeshes[static_cast<size_t>(i)].Get() : nullptr;
}

}  // namespace game
