#include "content/tower/TowerFloorTemplate.h"

#include <array>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/PhysicsLayers.h"
#include "game/tower/TowerFloorController.h"

namespace content {
namespace {

using Floor = TowerFloorTemplate;

// Seven stripes of seven bricks, dark to light and back: soft vertical bands on the tower.
constexpr std::array<int, 7> kShadePattern = {0, 1, 2, 3, 2, 1, 0};

const engine::Material& SharedMaterial(int shade) {
  // Plain greys until the tower colours them; the names are what the colouring matches.
  static const std::array<engine::Material, 4> materials = {
      engine::Material{"Material.001", engine::Color(0.55f, 0.55f, 0.55f, 1.f)},
      engine::Material{"Material.002", engine::Color(0.7f, 0.7f, 0.7f, 1.f)},
      engine::Material{"Material.003", engine::Color(0.82f, 0.82f, 0.82f, 1.f)},
      engine::Material{"Material.004", engine::Color(0.95f, 0.95f, 0.95f, 1.f)},
  };
  return materials[static_cast<size_t>(shade)];
}

float SlotRadians(int slot) { return 2.f * engine::Mathf::Pi * static_cast<float>(slot) / Floor::kBrickCount; }

// The brick's own rotation is its random tilt, so the turn that makes it face outward is
// built into its mesh (and its plain far-away form): one mesh per place on the ring, shared by
// every floor. The mesh is a floor tall and a little more (the collider is a floor tall): the
// tilts open wedges between floors that would show the sky through the tower as light seams,
// and the overlap keeps them shut (far away the hidden faces between floors are left out).
engine::Mesh SlotMesh(int slot) {
  static std::array<engine::Mesh, Floor::kBrickCount> meshes = [] {
    std::array<engine::Mesh, Floor::kBrickCount> made;
    engine::MeshLibrary& library = engine::MeshLibrary::Get();
    const engine::Mesh brick = library.StackedBrick(
        glm::vec3(Floor::kBrickWidth, game::TowerFloorController::kFloorHeight + Floor::kSeamOverlap, Floor::kBrickDepth),
        Floor::kBevelRadius);
    for (int i = 0; i < Floor::kBrickCount; ++i) {
      const glm::mat4 facing = glm::mat4_cast(glm::angleAxis(SlotRadians(i), glm::vec3(0.f, 1.f, 0.f)));
      made[static_cast<size_t>(i)] = library.Reshaped(brick, "TowerBrick" + std::to_string(i), facing);
    }
    return made;
  }();
  return meshes[static_cast<size_t>(slot)];
}

// The collider cannot turn with the mesh, so it is the box around the turned brick. It is a
// full floor tall, so rays and taps find no gap between floors.
glm::vec3 SlotColliderSize(int slot) {
  const float c = std::fabs(std::cos(SlotRadians(slot))), s = std::fabs(std::sin(SlotRadians(slot)));
  return {Floor::kBrickWidth * c + Floor::kBrickDepth * s, game::TowerFloorController::kFloorHeight,
          Floor::kBrickWidth * s + Floor::kBrickDepth * c};
}

void BuildFloor(engine::GameObject& floor) {
  floor.AddComponent<game::TowerFloorController>();
  for (int i = 0; i < Floor::kBrickCount; ++i) {
    engine::GameObject& brick = floor.CreateChild("Brick" + std::to_string(i));
    brick.SetLayer(game::PhysicsLayers::kBrick);
    const float angle = SlotRadians(i);
    // Floor height is the bricks' base, so the tower stands on y = 0.
    brick.transform().SetLocalPosition(glm::vec3(Floor::kRingRadius * std::sin(angle), Floor::kBrickHeight * 0.5f,
                                                 Floor::kRingRadius * std::cos(angle)));
    brick.AddComponent<engine::MeshRenderer>(SlotMesh(i), SharedMaterial(kShadePattern[i % kShadePattern.size()]));
    brick.AddComponent<engine::BoxCollider>(SlotColliderSize(i));
  }
}

}  // namespace

const engine::Prefab& TowerFloorTemplate::Get() {
  static const engine::Prefab prefab{"TowerFloor", &BuildFloor};
  return prefab;
}

}  // namespace content
