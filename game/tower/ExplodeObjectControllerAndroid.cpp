/*
 * Drives a shredder burst through throw, landing and payout, while BrickBurstDebris moves the
 * cubes. SetParticleSettings launches the burst and arms the coin, OnGround stops the cubes and
 * sets the flag for drawing them in, and ShredIt raises the coin event and disarms it. Switching
 * the burst off hands it back to the debris system, and OnEnable launches it again if it was in
 * flight.
 */
#include "game/tower/ExplodeObjectControllerAndroid.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/core/EventManager.h"
#include "game/tower/BrickBurstDebris.h"

namespace game {

// Heights outside 0.3 to 15 are clamped, so the speed stays between 3 and 6. Halfway, at 7.65, t
// is 0.5 and the speed 4.5.
float ExplodeObjectControllerAndroid::ThrowSpeed(float height) {
  const float t = engine::Mathf::Clamp01((height - kLowHeight) / (kHighHeight - kLowHeight));
  return engine::Mathf::Lerp(kSlowThrow, kFastThrow, t);
}

void ExplodeObjectControllerAndroid::SetParticleSettings(engine::Color mat) {
  const glm::vec3 throwVelocity = ThrowSpeed(transform().position().y) * transform().forward();
  for (size_t i = 0; i < _rigidbodies.size() && i < _cubeMeshes.size(); ++i)
    if (engine::MeshRenderer* mesh = _cubeMeshes[i].Get()) mesh->material().color = mat;
  _shouldSpawnCoin = true;
  // The debris system is searched for when the Ref is empty, so a burst that found none tries
  // again at its next spawn.
  if (!_debris.Get())
    if (auto* debris = engine::SceneManager::Get().FindObjectOfType<BrickBurstDebris>()) _debris = debris->RefTo(debris);
  if (BrickBurstDebris* debris = _debris.Get()) {
    debris->Launch(*this, throwVelocity);
    return;
  }
  // Without the system the cubes hold the throw and stay where they are.
  if (!_warnedNoDebris) engine::Log::Warning("Burst " + gameObject().name() + " found no debris system");
  _warnedNoDebris = true;
  for (auto& ref : _rigidbodies)
    if (engine::Rigidbody* body = ref.Get()) body->AddForce(throwVelocity, engine::ForceMode::VelocityChange);
}

// A burst switched off with its holder in flight comes back still, as a body that left the
// world would; a spawn relaunches it straight after anyway.
void ExplodeObjectControllerAndroid::OnEnable() {
  if (!_resumeOnEnable) return;
  _resumeOnEnable = false;
  if (BrickBurstDebris* debris = _debris.Get()) debris->Launch(*this, glm::vec3(0.f));
}

void ExplodeObjectControllerAndroid::OnDisable() {
  // A slot of ~0u means the burst is not in the live list. The slot has to be read before Release
  // is called, since it tells whether the burst was in flight.
  _resumeOnEnable = _debrisSlot != ~0u;
  if (BrickBurstDebris* debris = _debris.Get()) debris->Release(*this);
}

void ExplodeObjectControllerAndroid::DrawIn(glm::vec3& position, glm::vec3& velocity, glm::vec3& forward) {
  const glm::quat turn = glm::angleAxis(glm::radians(kOrbitDegrees), forward);
  position = turn * position;
  const glm::vec3 toPoint = kDrawInPoint - position;
  const float distance = glm::length(toPoint);
  if (distance >= 1e-6f) forward = toPoint / distance;  // at the point itself it keeps its heading
  velocity += kDrawInSpeed * forward;
}

void ExplodeObjectControllerAndroid::OnGround() {
  ShouldRotateOrbital = true;
  if (BrickBurstDebris* debris = _debris.Get()) debris->StopCubes(*this);
  for (auto& ref : _rigidbodies)
    if (engine::Rigidbody* body = ref.Get()) body->SetVelocity(glm::vec3(0.f));
}

void ExplodeObjectControllerAndroid::ShredIt(glm::vec3 spawnPoint, engine::GameObject& shreddedObj) {
  // Armed by SetParticleSettings, so further cubes of the same spawn pay nothing.
  if (!_shouldSpawnCoin) return;
  const float value = BreakValue(LaserLevel);
  const auto* renderer = shreddedObj.GetComponent<engine::MeshRenderer>();
  const engine::Color brickColour = renderer ? renderer->material().color : engine::Colors::White;
  if (!EventManager::OnCoinSpawnParticle.empty())
    EventManager::OnCoinSpawnParticle.Raise(spawnPoint, value, CoinMat, brickColour);
  // Cleared even when nobody listens to the event.
  _shouldSpawnCoin = false;
}

}  // namespace game
