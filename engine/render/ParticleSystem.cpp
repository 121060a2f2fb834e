/*
 * Runs a particle effect on two separate steps. Update advances the cycle and decides whether the
 * effect is playing or emitting, while Simulate creates, moves and removes particles. They meet in
 * _emitting and _pendingBurst: Play and each loop set a burst, and the next Simulate emits it.
 * Without Simulate no particles appear, yet the play state runs the same.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/math/Mathf.h"
#include "engine/render/RenderList.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
uint32_t nextSeed = 0x9E3779B9u;
}

ParticleSystem::~ParticleSystem() { RenderList<ParticleSystem>::Remove(this); }

void ParticleSystem::OnEnable() {
  // Zero means not yet seeded, so enabling again continues the old sequence. The | 1u keeps the
  // seed from being zero, a state the xorshift in NextRandom could never leave.
  if (_random == 0) _random = (nextSeed += 0x6D2B79F5u) | 1u;
  RenderList<ParticleSystem>::Add(this);
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  RenderList<ParticleSystem>::Remove(this);
  // A deactivated effect ends at once, as an object's effects do when it is hidden.
  _playing = _emitting = false;
  _particles.clear();
}

void ParticleSystem::Play() {
  if (_particles.capacity() < static_cast<size_t>(std::max(0, maxParticles))) _particles.reserve(std::max(0, maxParticles));
  _time = 0.f;
  _sinceStop = 0.f;
  _rateCarry = 0.f;
  _pendingBurst = burstCount;
  _playing = _emitting = true;
}

void ParticleSystem::Stop(bool clear) {
  // Only the first Stop starts the run-out time; repeating it does not prolong the effect.
  if (_emitting) _sinceStop = 0.f;
  _emitting = false;
  _pendingBurst = 0;
  if (clear) Clear();
}

void ParticleSystem::Clear() {
  _particles.clear();
  // While emitting, the effect plays on, as new particles may follow.
  if (!_emitting) _playing = false;
}

// The play state alone: a cycle lasts `duration`; a non-looping effect stops emitting at its
// end and stays playing until its last particle could have died (startLifetime later), the
// same answer whether or not the particles are simulated.
void ParticleSystem::Update() {
  if (!_playing) return;
  const float dt = Time::deltaTime();
  if (_emitting) {
    _time += dt;
    if (_time >= duration) {
      // A looping effect with zero duration ends like a single one, which keeps fmod from dividing
      // by zero.
      if (loop && duration > 0.f) {
        // The excess is kept: 1.25 seconds into a 1-second cycle becomes 0.25.
        _time = std::fmod(_time, duration);
        _pendingBurst = burstCount;
      } else {
        _time = duration;
        _emitting = false;
        _sinceStop = 0.f;
      }
    }
    return;
  }
  _sinceStop += dt;
  if (_sinceStop >= startLifetime) {
    _playing = false;
    _particles.clear();
  }
}

float ParticleSystem::NextRandom() {
  _random ^= _random << 13;
  _random ^= _random >> 17;
  _random ^= _random << 5;
  // The 24 bits kept fit a float exactly, so the result cannot round up to 1.
  return (_random >> 8) * (1.f / 16777216.f);
}

void ParticleSystem::Emit(int count) {
  const Transform& t = transform();
  const glm::vec3 origin = t.position();
  const glm::vec3 axis = t.forward(), right = t.right(), up = t.up();
  // Particles beyond maxParticles are dropped, not saved for later.
  for (int i = 0; i < count && static_cast<int>(_particles.size()) < maxParticles; ++i) {
    glm::vec3 direction;
    glm::vec3 offset;
    if (shape == ParticleShape::Sphere) {
      const float z = NextRandom() * 2.f - 1.f, a = NextRandom() * 2.f * Mathf::Pi;
      const float s = std::sqrt(std::max(0.f, 1.f - z * z));
      direction = glm::vec3(s * std::cos(a), s * std::sin(a), z);
      offset = direction * radius * NextRandom();
    } else {
      // The clamp keeps the tangent finite, and the square root spreads directions evenly across
      // the cone's opening instead of crowding the axis. At 45 degrees a random 0.25 gives a
      // spread of 0.5.
      const float spread = std::tan(Mathf::Clamp(coneAngle, 0.f, 89.f) * Mathf::Deg2Rad) * std::sqrt(NextRandom());
      const float a = NextRandom() * 2.f * Mathf::Pi;
      const glm::vec3 side = right * std::cos(a) + up * std::sin(a);
      direction = glm::normalize(axis + side * spread);
      offset = side * radius * std::sqrt(NextRandom());
    }
    const float speed = startSpeed * (0.75f + 0.5f * NextRandom());
    // Lifetimes are 0.8 to 1 times startLifetime, so Update can wait startLifetime after emission
    // ends.
    _particles.push_back({origin + offset, direction * speed, 0.f, startLifetime * (0.8f + 0.2f * NextRandom())});
  }
}

void ParticleSystem::Simulate(float dt) {
  if (_pendingBurst > 0) {
    Emit(_pendingBurst);
    _pendingBurst = 0;
  }
  if (_emitting && rateOverTime > 0.f) {
    _rateCarry += rateOverTime * dt;
    const int due = static_cast<int>(_rateCarry);
    // The fraction carries over: at 10 per second and steps of 0.016, the seventh step reaches
    // 1.12, emits one and keeps 0.12.
    _rateCarry -= float(due);
    Emit(due);
  }
  const glm::vec3 gravity(0.f, -9.81f * gravityModifier, 0.f);
  for (Particle& p : _particles) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  _particles.erase(std::remove_if(_particles.begin(), _particles.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                   _particles.end());
}

}  // namespace engine
