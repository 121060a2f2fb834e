/*
 * Describes the two brick bursts as prefabs, each made of a root, two cubes and a controller.
 * AddCube builds a cube for either kind, and its Motion argument decides whether the rigid body
 * takes part in the physics world. The build functions add the cubes first and the controller
 * last, so the children exist when it is attached. Shredder() and Rope() each create their prefab
 * once and share it afterwards.
 */
#include "content/destruction/BurstTemplates.h"

#include "content/destruction/DestructionTuning.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/PhysicsLayers.h"
#include "game/tower/BrickBurstPool.h"
#include "game/tower/ExplodeObjectController.h"
#include "game/tower/ExplodeObjectControllerAndroid.h"

namespace content {
namespace {

using Tuning = DestructionTuning;

// Free cubes move in the shredder's debris system, planar ones on rigid bodies (they meet the rope).
enum class Motion { Free, Planar };

// One cube: the pool recolours its material at every spawn.
void AddCube(engine::GameObject& burst, const char* name, float size, const glm::vec3& at, Motion motion, float mass) {
  engine::GameObject& cube = burst.CreateChild(name);
  cube.SetLayer(game::PhysicsLayers::kBurstCube);
  cube.transform().SetLocalPosition(at);
  // One starting look shared by both cubes of every burst.
  static const engine::Material look{"BurstCube", engine::Colors::White, 0.05f};
  // The bevel scales with the cube: 0.16 * 0.18 gives about 0.029 for the piece.
  cube.AddComponent<engine::MeshRenderer>(engine::MeshLibrary::Get().BevelBox(glm::vec3(size), size * 0.18f), look);
  auto& body = cube.AddComponent<engine::Rigidbody>();
  body.SetMass(mass);
  if (motion == Motion::Planar) {
    // A ball inside the cube: one contact point on the rope instead of four, half the cost.
    cube.AddComponent<engine::SphereCollider>(size * 0.5f);
    // Leaves movement in x and y and spin about z, which keeps the cube in the rope's plane.
    body.SetConstraints(engine::RigidbodyConstraints::FreezePositionZ | engine::RigidbodyConstraints::FreezeRotationX |
                        engine::RigidbodyConstraints::FreezeRotationY);
  } else {
    body.SetEnabled(false);  // out of the rigid-body world: it only holds the cube's velocity
  }
  auto& trail = cube.AddComponent<engine::TrailRenderer>();
  trail.time = 0.22f;
  // The trail starts at 0.7 of the cube's size, about 0.11 for the piece, and tapers to nothing,
  // so it stays narrower than the cube.
  trail.startWidth = size * 0.7f;
  trail.endWidth = 0.f;
  trail.startColor = engine::Color(1.f, 1.f, 1.f, 0.55f);
  trail.endColor = engine::Color(1.f, 1.f, 1.f, 0.f);
  trail.minVertexDistance = 0.04f;
}

void BuildShredderBurst(engine::GameObject& root) {
  AddCube(root, "Piece", Tuning::kCubeSize, glm::vec3(0.f), Motion::Free, 1.f);
  // The offset comes from the pool's own constant, so template and pool agree on where the second
  // cube sits.
  AddCube(root, "Chip", Tuning::kChipSize,
          game::BrickBurstPool<game::ExplodeObjectControllerAndroid>::kSecondCubeOffset, Motion::Free, 1.f);
  auto& burst = root.AddComponent<game::ExplodeObjectControllerAndroid>();
  // Half of each edge, 0.08 and 0.06, in the same order as the children: piece, then chip.
  burst.CubeRadii = {Tuning::kCubeSize * 0.5f, Tuning::kChipSize * 0.5f};
}

void BuildRopeBurst(engine::GameObject& root) {
  AddCube(root, "Piece", Tuning::kCubeSize, glm::vec3(0.f), Motion::Planar, Tuning::kRopePieceMass);
  AddCube(root, "Chip", Tuning::kChipSize, game::BrickBurstPool<game::ExplodeObjectController>::kSecondCubeOffset,
          Motion::Planar, Tuning::kRopePieceMass);
  // Must be created after both cubes to become child 2; adding a child earlier would shift the
  // indices.
  engine::GameObject& label = root.CreateChild("MoneyText");
  auto& text = label.AddComponent<engine::TextMesh>("");
  text.color = engine::Color(0.55f, 1.f, 0.4f, 1.f);
  text.characterSize = 0.34f;
  text.faceCamera = true;
  // Starts hidden and with empty text, so a fresh burst shows no amount.
  label.SetActive(false);
  root.AddComponent<game::ExplodeObjectController>();
}

}  // namespace

std::shared_ptr<const engine::Prefab> BurstTemplates::Shredder() {
  // Built on the first call and kept for the whole run. The prefab holds a pointer to the build
  // function, not a finished object.
  static const auto prefab =
      std::make_shared<const engine::Prefab>(engine::Prefab{"BreakBrickParticle", &BuildShredderBurst});
  return prefab;
}

std::shared_ptr<const engine::Prefab> BurstTemplates::Rope() {
  static const auto prefab =
      std::make_shared<const engine::Prefab>(engine::Prefab{"RopeBreakBrickParticle", &BuildRopeBurst});
  return prefab;
}

}  // namespace content
