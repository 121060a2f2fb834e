#include "content/destruction/DestructionContent.h"

#include <optional>

#include "content/destruction/CoinTemplate.h"
#include "content/destruction/DestructionTuning.h"
#include "content/destruction/IncomePopUps.h"
#include "content/destruction/PlayerMarkerKeeper.h"
#include "content/destruction/RopeContent.h"
#include "content/destruction/ShredderContent.h"
#include "content/fleet/FleetTuning.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/tower/CoinPoolController.h"

namespace content {
namespace {

using Tuning = DestructionTuning;

// Cubes fly through the tower, through each other and through bullets, so nothing keeps them
// from the shredder; the mouth and the rope pair with nothing but what they collect.
void SetUpLayers() {
  engine::PhysicsWorld& physics = engine::PhysicsWorld::Get();
  const int bullets = FleetTuning::kBulletLayer;
  for (int other : {Tuning::kCubeLayer, Tuning::kBrickLayer, bullets, Tuning::kCountedPieceLayer})
    physics.IgnoreLayerCollision(Tuning::kCubeLayer, other);
  for (int other : {Tuning::kShredderGroundLayer, Tuning::kBrickLayer, bullets})
    physics.IgnoreLayerCollision(Tuning::kShredderLayer, other);
  for (int other : {Tuning::kRopeLinkLayer, Tuning::kCountedPieceLayer, Tuning::kBrickLayer, bullets})
    physics.IgnoreLayerCollision(Tuning::kRopeLinkLayer, other);
}

// The boost HUD is not part of the map scene yet: the rope then keeps its calm look and never fills.
std::optional<game::RopeController::SkillCounter> NoBoostUi() { return std::nullopt; }

}  // namespace

void DestructionContent::Build(engine::Scene& scene, engine::GameObject& ropeHolder,
                               engine::GameObject& shredderHolder) {
  SetUpLayers();

  // The marker is placed before the pop-ups look for it at their first frame.
  scene.CreateObject("PlayerMarker").AddComponent<PlayerMarkerKeeper>();
  IncomePopUps::Build(scene);

  engine::GameObject& coins = scene.CreateObject("CoinPool");
  coins.AddComponent<game::CoinPoolController>(CoinTemplate::Get(), Tuning::kCoinPoolSize);

  ShredderContent::Build(shredderHolder);
  RopeContent::Build(ropeHolder, &NoBoostUi);
}

}  // namespace content
