#pragma once
// What the two brick-burst variants share: the burst that takes a broken brick's place. Its
// children are the cubes (child 0 is the piece that is collected, child 1 a second cube), each
// with a physics body and a mesh renderer, and it carries the break's level value until the
// value is shown. The burst pools (BrickBurstPool) reset and launch it at every spawn.
#include <array>
#include <vector>

#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class MeshRenderer;
class Rigidbody;
class TrailRenderer;
}  // namespace engine

namespace game {

class BrickBurst : public engine::Component {
 public:
  static constexpr int kMaxCubes = 2;

  std::vector<engine::Ref<engine::TrailRenderer>> TrailRenderers;
  engine::Color CoinMat{1.f, 1.f, 1.f, 1.f};
  bool ShouldRotateOrbital = false;
  float LaserLevel = 0;
  bool IsHitRope = false;

  // Finds the cubes' bodies and renderers and the trails (inactive ones too).
  void Awake() override;

  // Colours the cubes with the brick's colour and launches them.
  virtual void SetParticleSettings(engine::Color mat) = 0;

  // The value the break stands for: 5^(level - 1 + map - 1) x Income, before any multiplier.
  static float BreakValue(float laserLevel);

  // Every cube still, and every trail cleared: the start of a spawn.
  void StopCubes();
  void ClearTrails();

  const std::vector<engine::Ref<engine::Rigidbody>>& rigidbodies() const { return _rigidbodies; }
  engine::MeshRenderer* cubeMesh(int i) const;
  bool shouldSpawnCoin() const { return _shouldSpawnCoin; }

 protected:
  std::vector<engine::Ref<engine::Rigidbody>> _rigidbodies;
  std::array<engine::Ref<engine::MeshRenderer>, kMaxCubes> _cubeMeshes;
  bool _shouldSpawnCoin = true;
};

}  // namespace game
