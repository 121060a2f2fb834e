#pragma once
// The shredder's brick burst: its cubes are thrown along the burst's forward direction (faster
// for bricks higher up), land on the shredder's ground, are drawn round and in towards the
// shredder's mouth each physics step, and the first cube that reaches the mouth pops a coin
// with the break's value, once per spawn. The cubes move in the scene's BrickBurstDebris.
#include <array>
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/scene/Ref.h"
#include "game/tower/BrickBurst.h"

namespace engine {
class GameObject;
}

namespace game {

class BrickBurstDebris;

class ExplodeObjectControllerAndroid : public BrickBurst {
 public:
  static constexpr float kLowHeight = 0.3f;   // bricks at or below throw at the slowest speed
  static constexpr float kHighHeight = 15.f;  // at or above at the fastest
  static constexpr float kSlowThrow = 3.f;
  static constexpr float kFastThrow = 6.f;
  static constexpr float kOrbitDegrees = -6.f;  // per physics step
  static constexpr float kDrawInSpeed = 0.2f;   // velocity change per physics step
  static inline const glm::vec3 kDrawInPoint{0.f, -1.f, 0.f};

  // The cubes' sizes as balls, child by child (set by the template).
  std::array<float, kMaxCubes> CubeRadii{0.08f, 0.06f};

  void SetParticleSettings(engine::Color mat) override;
  void OnEnable() override;
  void OnDisable() override;

  // A cube touched the shredder's ground: the cubes stop and start being drawn in.
  void OnGround();
  // A cube reached the shredder's mouth: shows the break's value with a coin, once per spawn.
  void ShredIt(glm::vec3 spawnPoint, engine::GameObject& shreddedObj);

  // The velocity change a burst at this height gives its cubes.
  static float ThrowSpeed(float height);
  // One physics step of a landed cube: it swings round an axis through the world origin along
  // its forward, turns to face the draw-in point and speeds up towards it.
  static void DrawIn(glm::vec3& position, glm::vec3& velocity, glm::vec3& forward);

 private:
  friend class BrickBurstDebris;

  engine::Ref<BrickBurstDebris> _debris;
  uint32_t _debrisSlot = ~0u;  // its place in the debris system's live list
  bool _resumeOnEnable = false;  // switched off in flight: it falls on from there, still
  bool _warnedNoDebris = false;
};

}  // namespace game
