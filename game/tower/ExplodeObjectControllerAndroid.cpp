#include "game/tower/ExplodeObjectControllerAndroid.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/EventManager.h"

namespace game {

float ExplodeObjectControllerAndroid::ThrowSpeed(float height) {
  const float t = engine::Mathf::Clamp01((height - kLowHeight) / (kHighHeight - kLowHeight));
  return engine::Mathf::Lerp(kSlowThrow, kFastThrow, t);
}

void ExplodeObjectControllerAndroid::SetParticleSettings(engine::Color mat) {
  const glm::vec3 throwVelocity = ThrowSpeed(transform().position().y) * transform().forward();
  for (size_t i = 0; i < _rigidbodies.size() && i < _cubeMeshes.size(); ++i) {
    if (engine::MeshRenderer* mesh = _cubeMeshes[i].Get()) mesh->material().color = mat;
    if (engine::Rigidbody* body = _rigidbodies[i].Get())
      body->AddForce(throwVelocity, engine::ForceMode::VelocityChange);
  }
  _shouldSpawnCoin = true;
}

// Each cube swings round an axis through the world origin along its own forward, turns to face
// the draw-in point and speeds up towards it, so the cubes spiral into the mouth.
void ExplodeObjectControllerAndroid::FixedUpdate() {
  if (!ShouldRotateOrbital) return;
  for (auto& ref : _rigidbodies) {
    engine::Rigidbody* body = ref.Get();
    if (!body || !body->isActiveAndEnabled()) continue;
    engine::Transform& cube = body->transform();
    const glm::vec3 forward = cube.forward();
    const glm::quat turn = glm::angleAxis(glm::radians(kOrbitDegrees), forward);
    // Placing the cube moves its body at the physics step that follows, in the same sync as
    // its new rotation: one broadphase update per cube rather than two.
    cube.SetPosition(turn * cube.position());
    cube.LookAt(kDrawInPoint);
    body->AddForce(kDrawInSpeed * cube.forward(), engine::ForceMode::VelocityChange);
  }
}

void ExplodeObjectControllerAndroid::OnGround() {
  ShouldRotateOrbital = true;
  for (auto& ref : _rigidbodies)
    if (engine::Rigidbody* body = ref.Get()) body->SetVelocity(glm::vec3(0.f));
}

void ExplodeObjectControllerAndroid::ShredIt(glm::vec3 spawnPoint, engine::GameObject& shreddedObj) {
  if (!_shouldSpawnCoin) return;
  const float value = BreakValue(LaserLevel);
  const auto* renderer = shreddedObj.GetComponent<engine::MeshRenderer>();
  const engine::Color brickColour = renderer ? renderer->material().color : engine::Colors::White;
  if (!EventManager::OnCoinSpawnParticle.empty())
    EventManager::OnCoinSpawnParticle.Raise(spawnPoint, value, CoinMat, brickColour);
  _shouldSpawnCoin = false;
}

}  // namespace game
