#pragma once
// The tower in the middle of a map scene: 40 floors, 0.3 apart, that never run out. An
// emptied floor is refilled with the current colours and put on top while the floors above
// it slide one place down; every so many emptied floors the colour scheme moves on (saved in
// the level record). A sideways drag turns the tower, a two-finger pinch (or the mouse wheel) moves the camera,
// and the auto-rotate skill turns it by itself for a while.
//
// Per frame it only turns and zooms; recycling work happens on the break that empties a floor.
#include <vector>

#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace game {

class SkillSettings;
class SwerveInputSystem;
class TowerFloorController;

class TowerController : public engine::Component {
 public:
  // A colour scheme: a floor's bricks take shades between the two.
  struct TowerColors {
    engine::Color StartColor;
    engine::Color EndColor;
  };

  static constexpr int kFloorCount = 40;
  static constexpr float kDragThresholdPixels = 4.f;
  static constexpr float kCameraMinZ = -46.f, kCameraMaxZ = -18.f;
  static constexpr float kCameraMinY = 5.72f, kCameraMaxY = 12.18f;

  TowerController(engine::Prefab towerFloorSpawn, std::vector<TowerColors> towerColors, float rotateSpeed = 8.f);

  bool IsTowerRotating = false;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

  // Refills the emptied floor, puts it on top and lets the floors above it slide down.
  void RePosTower(TowerFloorController& startFloor);
  // Activates every brick of the floor and gives it the current scheme's shades.
  void SetTowerColor(engine::GameObject& spawnedFloor);
  void UseRotateSkill(const SkillSettings* skillSettings, float duration);
  void RotateWorld();
  void PinchZoom();

  float lastYPos() const { return _lastYPos; }
  bool isAutoRotating() const { return _isAutoRotating; }
  engine::Transform* runnerCam() const { return _runnerCam.Get(); }

 private:
  const engine::Prefab& FloorTemplate() const;
  void ReadRemoteTuning();
  void TurnTower(float degrees);

  engine::Prefab _towerFloorSpawn;
  std::vector<TowerColors> _towerColors;
  float _rotateSpeed;
  engine::Ref<engine::Transform> _runnerCam;
  engine::Ref<SwerveInputSystem> _swerveInputSystem;
  float _lastYPos = 0;
  int _brickDestroyCounter = 0;
  bool _isAutoRotating = false;
  float _colorChangeLimit = 40;
  float _colorChangeMultiplier = 1.5f;

  bool _isSpectatorScene = false;
  // Kept between recyclings so that refilling a floor allocates nothing.
  std::vector<TowerFloorController*> _floorScratch;
  std::vector<engine::MeshRenderer*> _rendererScratch;
};

}  // namespace game
