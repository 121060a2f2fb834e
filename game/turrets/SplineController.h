#pragma once
// The two routes around the tower: a flat circle that every turret starts on, and a spiral
// with one turn per route bought. They meet at a junction on point 0 of both, connected once
// the spiral has a turn. The routes are built at the first frame and again with every new
// route; carriers keep their places across a rebuild.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Ref.h"
#include "engine/spline/SplineComputer.h"
#include "game/core/MonoSingleton.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace game {

class LaserMovementController;
class SkillSettings;

class SplineController : public MonoSingleton<SplineController> {
 public:
  struct Settings {
    float radius = 1;  // both routes get a horizontal radius of radius × 0.5
    float stretch = 1; // height the spiral gains per turn
    int iterations = 0;
    bool clockwise = true;
  };

  SplineController() = default;
  SplineController(engine::Ref<engine::SplineComputer> spiral, engine::Ref<engine::SplineComputer> circular,
                   Settings settings);

  engine::Ref<engine::SplineComputer> SpiralSpline;
  engine::Ref<engine::SplineComputer> CircularSpline;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  void GenerateSplines();
  // A route was bought: the spiral gains a turn.
  void AddRoute();
  void SetPlayerPosOnNewSpline();
  void ReversePointOrder(engine::SplineComputer& spline);
  void UseSkill(const SkillSettings* skillSettings, float duration);

  int iterations() const { return _iterations; }
  bool isJunctionConnected() const;
  // The carriers of the scene's roster (they keep their places when the routes change).
  static const std::vector<engine::Ref<LaserMovementController>>* Carriers();

 private:
  void ConnectJunction();
  void SetParticlesActive(bool active);

  float _radius = 1;
  float _stretch = 1;
  int _iterations = 0;
  bool _clockwise = true;
  std::vector<engine::Ref<engine::ParticleSystem>> _splineParticles;
  std::vector<glm::vec3> _carrierPositions;  // reused by every rebuild
};

}  // namespace game
