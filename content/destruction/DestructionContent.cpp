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
#include "game/core/PhysicsLayers.h"
#include "game/tower/CoinPoolController.h"

namespace content {
namespace {

using Tuning = DestructionTuning;

// Cubes fly through the tower, through each other and through bullets, so nothing keeps them
// from the shredder; the mouth and the rope pair with nothing but what they collect.
void SetUpLayers() {
  engine::PhysicsWorld& physics = engine::PhysicsWorld::Get();
  using game::PhysicsLayers;
  const int bullets = PhysicsLayers::kBullet;
  for (int other : {PhysicsLayers::kBurstCube, PhysicsLayers::kBrick, bullets, PhysicsLayers::kCountedPiece})
    physics.IgnoreLayerCollision(PhysicsLayers::kBurstCube, other);
  for (int other : {PhysicsLayers::kShredderGround, PhysicsLayers::kBrick, bullets})
    physics.IgnoreLayerCollision(PhysicsLayers::kShredder, other);
  for (int other : {PhysicsLayers::kRopeLink, PhysicsLayers::kCountedPiece, PhysicsLayers::kBrick, bullets})
    physics.IgnoreLayerCollision(PhysicsLayers::kRopeLink, other);
}

}  // namespace

void DestructionContent::Build(engine::Scene& scene, engine::GameObject& ropeHolder, engine::GameObject& shredderHolder,
                               game::RopeController::BoostUiSource boostUi) {
  SetUpLayers();

  // The marker is placed before the pop-ups look for it at their first frame.
  scene.CreateObject("PlayerMarker").AddComponent<PlayerMarkerKeeper>();
  IncomePopUps::Build(scene);

  engine::GameObject& coins = scene.CreateObject("CoinPool");
  coins.AddComponent<game::CoinPoolController>(CoinTemplate::Get(), Tuning::kCoinPoolSize);

  ShredderContent::Build(shredderHolder);
  RopeContent::Build(ropeHolder, std::move(boostUi));
}

}  // namespace content
