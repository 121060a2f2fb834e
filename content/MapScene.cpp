#include "content/MapScene.h"

#include "content/PoolWarmUp.h"
#include "content/destruction/DestructionContent.h"
#include "content/fleet/FleetContent.h"
#include "content/skills/BoostHudContent.h"
#include "content/tower/TowerContent.h"
#include "content/ui/HudContent.h"
#include "content/ui/TurretScreenContent.h"
#include "content/ui/TutorialContent.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/GameManager.h"
#include "game/core/InputManager.h"
#include "game/core/PlatformController.h"
#include "game/core/RemoteManager.h"
#include "game/monetisation/AttributionController.h"
#include "game/monetisation/OfferAdManager.h"

namespace content {

void MapScene::Build(engine::Scene& scene) {
  // Economy first: the other managers read its prices when they wake.
  scene.CreateObject("RemoteManager").AddComponent<game::RemoteManager>();
  scene.CreateObject("GameManager").AddComponent<game::GameManager>();
  scene.CreateObject("InputManager").AddComponent<game::InputManager>();

  auto& props = scene.CreateObject("Platform");
  auto& rope = props.CreateChild("RopeHolder");
  auto& shredder = props.CreateChild("ShredderHolder");
  props.AddComponent<game::PlatformController>(rope.ref(), shredder.ref());

  TowerContent::Build(scene);
  FleetContent::Build(scene);
  // The rope reads the boost HUD's counter, which the HUD below builds.
  auto boostHud = std::make_shared<engine::Ref<game::BoostUiManager>>();
  DestructionContent::Build(scene, rope, shredder, BoostHudContent::RopeReader(boostHud));
  game::BoostUiManager& hud = HudContent::Build(scene);
  *boostHud = hud.RefTo(&hud);
  TurretScreenContent::Build(scene);
  TutorialContent::Build(scene);  // its hands go onto the HUD's buttons

  // Monetisation after the fleet: the scheduler hands its bonus-turret rule to the roster.
  scene.CreateObject("OfferAdManager").AddComponent<game::OfferAdManager>();
  scene.CreateObject("AttributionController").AddComponent<game::AttributionController>();
  scene.CreateObject("PoolWarmUp").AddComponent<PoolWarmUp>();
}

}  // namespace content
