/*
 * Builds a stack of floors in Start and then keeps it endless by moving each emptied floor to the
 * top. TowerFloorController calls RePosTower when its last brick breaks; that call repaints the
 * floor through SetTowerColor and sets it and the floors above it sliding. Recycling relies on the
 * order of the child transforms matching the order by height. Update separately turns the tower,
 * from the drag SwerveInputSystem measures or from the skill's flag, and then moves the camera.
 * While a drag holds IsTowerRotating, the automatic turn waits.
 */
#include "game/tower/TowerController.h"

#include <cmath>
#include <string>

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlatformProfile.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/core/Brevant.h"
#include "game/core/EventManager.h"
#include "game/core/GlobalPersistData.h"
#include "game/core/LevelPersistData.h"
#include "game/core/PressInput.h"
#include "game/core/SkillSettings.h"
#include "game/publisher/RemoteConfig.h"
#include "game/tower/SpectatorTowerFloors.h"
#include "game/tower/SwerveInputSystem.h"
#include "game/tower/TowerFloorController.h"

namespace game {
namespace {
const char* const kLeaderBoardScene = "LeaderBoardScene";
// Times the rotate speed this is degrees per second: at the default speed of 8, -5 * 8 = -40, a
// full turn in 9 seconds.
constexpr float kAutoRotateFactor = -5.f;
constexpr float kPinchSpeed = 0.5f;
constexpr float kWheelStep = 1.5f;  // units along the view per wheel notch

// The shade of a brick by its material: -1 for a material that keeps its own colour.
float ShadeOf(const std::string& materialName) {
  // The whole name has to match, suffix included; a name without " (Instance)" falls through to -1
  // and the brick keeps its colour.
  if (materialName == "Material.001 (Instance)") return 0.f;
  if (materialName == "Material.002 (Instance)") return 0.5f;
  if (materialName == "Material.003 (Instance)") return 0.75f;
  if (materialName == "Material.004 (Instance)") return 1.f;
  return -1.f;
}
}  // namespace

TowerController::TowerController(engine::Prefab towerFloorSpawn, std::vector<TowerColors> towerColors,
                                 float rotateSpeed)
    : _towerFloorSpawn(std::move(towerFloorSpawn)), _towerColors(std::move(towerColors)), _rotateSpeed(rotateSpeed) {
  _floorScratch.reserve(kFloorCount);
}

void TowerController::OnEnable() { EventManager::OnUseSkill.Subscribe(this, &TowerController::UseRotateSkill); }

void TowerController::OnDisable() { EventManager::OnUseSkill.Unsubscribe(this, &TowerController::UseRotateSkill); }

void TowerController::Start() {
  _isSpectatorScene = gameObject().scene().name() == kLeaderBoardScene;

  if (engine::Camera* camera = engine::Camera::main()) {
    engine::GameObject& rig = camera->gameObject();
    _runnerCam = engine::Ref<engine::Transform>(&rig.transform(), rig.ref().Token());
  } else {
    engine::Log::Warning("TowerController: the scene has no main camera; pinch zoom is off");
  }
  if (auto* swerve = engine::SceneManager::Get().FindObjectOfType<SwerveInputSystem>())
    _swerveInputSystem = swerve->RefTo(swerve);
  else
    engine::Log::Warning("TowerController: the scene has no SwerveInputSystem; drag turning is off");

  ReadRemoteTuning();

  if (_towerColors.empty()) engine::Log::Error("TowerController: no colour schemes; bricks keep their colours");
  const engine::Prefab& floorTemplate = FloorTemplate();
  for (int i = 0; i < kFloorCount; ++i) {
    engine::GameObject& floor =
        engine::Instantiate(floorTemplate, transform().position(), glm::quat(1.f, 0.f, 0.f, 0.f), &transform());
    SetTowerColor(floor);
    floor.transform().SetLocalPosition(glm::vec3(0.f, _lastYPos, 0.f));
    // Ends at about 40 * 0.3 = 12, one place above the top floor at 11.7. RePosTower drops each
    // refilled floor in from there.
    _lastYPos += TowerFloorController::kFloorHeight;
  }
}

void TowerController::ReadRemoteTuning() {
  const RemoteConfig& remote = RemoteConfig::GetInstance();
  _colorChangeMultiplier = remote.GetFloat("Skill_Popup_Target_Count_Multiplier", 1.5f);
  _colorChangeLimit = static_cast<float>(remote.GetInt("Skill_Popup_Start_Floor_Count", 40));
  // Values that could never be reached would freeze the colours for good.
  if (_colorChangeLimit < 1) {
    engine::Log::Warning("Skill_Popup_Start_Floor_Count " + std::to_string(_colorChangeLimit) + " is below 1; 40 used");
    _colorChangeLimit = 40;
  }
  if (!std::isfinite(_colorChangeMultiplier) || _colorChangeMultiplier <= 0) {
    engine::Log::Warning("Skill_Popup_Target_Count_Multiplier is not a positive number; 1.5 used");
    _colorChangeMultiplier = 1.5f;
  }
}

const engine::Prefab& TowerController::FloorTemplate() const {
  if (!_isSpectatorScene) return _towerFloorSpawn;
  const int rank = GlobalPersistData::Instance().WatchingPlayerRank;
  const auto* source = engine::SceneManager::Get().FindObjectOfType<SpectatorTowerFloors>();
  if (const engine::Prefab* watched = source ? source->TowerFloorAt(rank) : nullptr) return *watched;
  engine::Log::Warning("TowerController: no floor template for watched rank " + std::to_string(rank) +
                       "; the map's floor is used");
  return _towerFloorSpawn;
}

void TowerController::SetTowerColor(engine::GameObject& spawnedFloor) {
  _rendererScratch.clear();
  spawnedFloor.GetComponentsInChildren<engine::MeshRenderer>(_rendererScratch, true);

  const TowerColors* scheme = nullptr;
  if (!_towerColors.empty()) {
    LevelPersistData& level = LevelPersistData::Instance();
    // RePosTower raises the index without a bound and the wrap happens here: with 3 schemes, 2
    // goes to 3 and then back to 0. An index further past the end lands on 0 too, not on a
    // remainder.
    if (level.CurrentTowerColorIndex < 0 || level.CurrentTowerColorIndex >= static_cast<int>(_towerColors.size())) {
      if (level.CurrentTowerColorIndex < 0)
        engine::Log::Warning("CurrentTowerColorIndex " + std::to_string(level.CurrentTowerColorIndex) +
                             " is negative; the first scheme is used");
      level.CurrentTowerColorIndex = 0;
    }
    scheme = &_towerColors[static_cast<size_t>(level.CurrentTowerColorIndex)];
  }

  for (engine::MeshRenderer* renderer : _rendererScratch) {
    renderer->gameObject().SetActive(true);  // brings broken bricks back
    if (!scheme) continue;
    engine::Material& material = renderer->material();
    const float t = ShadeOf(material.name);
    if (t >= 0) material.color = scheme->StartColor + (scheme->EndColor - scheme->StartColor) * t;
  }
}

void TowerController::RePosTower(TowerFloorController& startFloor) {
  // BreakBrick compares this count with the number of bricks by equality, so it has to restart at
  // 0 or the floor would never count as emptied again.
  startFloor._counterBrokenBrick = 0;
  // One place above the top: RePosBricks below takes off 0.3, so the floor slides from 12 to 11.7.
  startFloor._targetYPos = kFloorCount * TowerFloorController::kFloorHeight;
  startFloor.transform().SetLocalPosition(glm::vec3(0.f, _lastYPos, 0.f));

  _floorScratch.clear();
  // Gathered before the sibling index changes, while the emptied floor still stands at its old
  // place in the list. Moved first, it would come last and the floors above it would not slide.
  gameObject().GetComponentsInChildren<TowerFloorController>(_floorScratch, true);

  ++_brickDestroyCounter;
  // Exact equality works because both sides are whole numbers. From 40 with a multiplier of 1.5
  // the limits run 40, 60, 90, 135, each counted from 0 again.
  if (static_cast<float>(_brickDestroyCounter) == _colorChangeLimit) {
    // Raised before SetTowerColor runs, so the floor that completes the count is the first in the
    // new scheme.
    ++LevelPersistData::Instance().CurrentTowerColorIndex;
    _brickDestroyCounter = 0;
    // Ties to even: 202.5 -> 202. Never below 1, or the colours would stop changing.
    _colorChangeLimit = std::max(1.f, std::nearbyint(_colorChangeLimit * _colorChangeMultiplier));
  }

  startFloor.transform().SetSiblingIndex(transform().childCount() - 1);
  SetTowerColor(startFloor.gameObject());

  // BreakBrick ignores hits while this flag is up. The loop below lowers it floor by floor,
  // through RePosDelayed for those that slide and directly for those beneath.
  for (TowerFloorController* floor : _floorScratch) floor->_isFloorDowning = true;
  bool atOrAbove = false;
  for (TowerFloorController* floor : _floorScratch) {
    atOrAbove = atOrAbove || floor == &startFloor;
    if (atOrAbove)
      floor->RePosBricks();
    else
      floor->_isFloorDowning = false;
  }
}

void TowerController::Update() {
  if (_isAutoRotating && !IsTowerRotating)
    TurnTower(kAutoRotateFactor * _rotateSpeed * engine::Time::deltaTime());
  RotateWorld();
  PinchZoom();
  if (engine::Input::GetMouseButtonUp(0)) IsTowerRotating = false;
}

void TowerController::TurnTower(float degrees) { transform().Rotate(glm::vec3(0.f, degrees, 0.f), engine::Space::World); }

void TowerController::RotateWorld() {
  using engine::Input;
  if (!Input::GetMouseButton(0) || _isSpectatorScene) return;
  SwerveInputSystem* swerve = _swerveInputSystem.Get();
  if (!swerve) return;

  if (engine::PlatformProfile::IsMobile() && Input::touchCount() != 1) return;  // two fingers pinch
  if (PressInput::IsPressOverUI() && !IsTowerRotating) return;

  const float move = swerve->MoveFactorX();
  // The threshold holds only for the start: a 5 pixel move begins the drag, after which even 1
  // pixel turns the tower.
  if (std::fabs(move) > kDragThresholdPixels)
    IsTowerRotating = true;
  else if (!IsTowerRotating)
    return;
  TurnTower(-(_rotateSpeed * engine::Time::deltaTime() * move));
}

void TowerController::PinchZoom() {
  using engine::Input;
  if (_isSpectatorScene) return;
  engine::Transform* cam = _runnerCam.Get();
  if (!cam) return;

  float d;  // how far the camera moves back (along its view) this frame; < 0 comes closer
  if (Input::touchCount() == 2) {
    const engine::Touch& a = Input::GetTouch(0);
    const engine::Touch& b = Input::GetTouch(1);
    // Taking off each finger's own move gives the distance one frame ago. Closing from 200 to 180
    // pixels in a 0.02 s frame gives d = 20 * 0.02 * 0.5 = 0.2 units back.
    const float before = glm::length((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
    const float now = glm::length(a.position - b.position);
    d = (before - now) * engine::Time::deltaTime() * kPinchSpeed;  // > 0 when the fingers close
  } else if (Input::touchCount() == 0 && Input::mouseScrollDelta() != 0.f && !Input::IsPointerOverUI()) {
    // The desktop's pinch: each wheel notch away from the player zooms in a step.
    d = -Input::mouseScrollDelta() * kWheelStep;
  } else {
    return;
  }
  if (!std::isfinite(d)) return;

  glm::vec3 p = cam->localPosition();
  // At a depth limit a further push the same way is dropped whole; otherwise clamping would hold z
  // while y kept sliding along the view. The exact comparison works because Clamp stores the limit
  // itself.
  if ((d >= 0 && p.z != kCameraMinZ) || (d < 0 && p.z != kCameraMaxZ)) p -= cam->forward() * d;
  p.z = engine::Mathf::Clamp(p.z, kCameraMinZ, kCameraMaxZ);
  p.y = engine::Mathf::Clamp(p.y, kCameraMinY, kCameraMaxY);
  cam->SetLocalPosition(p);
}

void TowerController::UseRotateSkill(const SkillSettings* skillSettings, float duration) {
  if (!skillSettings || skillSettings->SkillType != SkillSettings::SkillTypes::TowerAutoRotate) return;
  _isAutoRotating = true;
  Brevant::WaitAndAction(*this, duration, [this] { _isAutoRotating = false; });
}

}  // namespace game
